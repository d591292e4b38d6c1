-- A report study of the patient-information tests holding the fetal
-- biometry items of the obstetric query rows (BPD 110514, FL 110517), so
-- that the template contains them.
INSERT INTO DAGNodeType VALUES(9710,60,'');
INSERT INTO ReportStudyStd VALUES(9710,7,'Biometry','RPT.ORG.Biometry','');
INSERT INTO MeasDAG VALUES(9690,9710);
INSERT INTO MeasDAG VALUES(9710,110514);
INSERT INTO MeasDAG VALUES(9710,110517);
