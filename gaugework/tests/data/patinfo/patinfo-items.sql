-- Report studies of the patient-information tests, over the biometry items
-- of tests/data/query/obquery.sql: a top study whose one standard study
-- holds only the head circumference and the femur length (listed femur
-- first), and a second top study holding every averaging item.
INSERT INTO DAGNodeType VALUES(8700,61,'');
INSERT INTO DAGNodeType VALUES(8701,60,'');
INSERT INTO MeasDAG VALUES(-1,8700);
INSERT INTO ReportStudyTop VALUES(8700,7,'Report OB','RPT.PAT.Report','');
INSERT INTO ReportStudyStd VALUES(8701,7,'Biometry','RPT.PAT.Biometry','');
INSERT INTO MeasDAG VALUES(8700,8701);
INSERT INTO MeasDAG VALUES(8701,110517);
INSERT INTO MeasDAG VALUES(8701,110515);
INSERT INTO DAGNodeType VALUES(8710,61,'');
INSERT INTO DAGNodeType VALUES(8711,60,'');
INSERT INTO MeasDAG VALUES(-1,8710);
INSERT INTO ReportStudyTop VALUES(8710,7,'Report OB all','RPT.PAT.All','');
INSERT INTO ReportStudyStd VALUES(8711,7,'All biometry','RPT.PAT.AllBiometry','');
INSERT INTO MeasDAG VALUES(8710,8711);
INSERT INTO MeasDAG VALUES(8711,110514);
INSERT INTO MeasDAG VALUES(8711,110515);
INSERT INTO MeasDAG VALUES(8711,110516);
INSERT INTO MeasDAG VALUES(8711,110517);
