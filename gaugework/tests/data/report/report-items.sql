-- Items of the report view data tests under one obstetric operation: the
-- first fetal weight (the second stays undefined, so that its final values
-- are stored), the corrected circumferences, a plain obstetric item,
-- a calculated item and a patient-information item.
INSERT INTO DAGNodeType VALUES(3690,30,'');
INSERT INTO MeasDAG VALUES(2001,3690);
INSERT INTO MeasOpStd VALUES(3690,'Report OB','OB','MOPID.OB.ReportOB',-1,-1,1,1,1,'1=7');
INSERT INTO DAGNodeType VALUES(100034,20,'');
INSERT INTO DAGNodeType VALUES(114884,20,'');
INSERT INTO DAGNodeType VALUES(110559,20,'');
INSERT INTO DAGNodeType VALUES(6751,20,'');
INSERT INTO DAGNodeType VALUES(7720,22,'');
INSERT INTO DAGNodeType VALUES(1033,25,'');
INSERT INTO MeasDAG VALUES(3690,100034);
INSERT INTO MeasDAG VALUES(3690,114884);
INSERT INTO MeasDAG VALUES(3690,110559);
INSERT INTO MeasDAG VALUES(3690,6751);
INSERT INTO MeasDAG VALUES(3690,7720);
INSERT INTO MeasDAG VALUES(3690,1033);
INSERT INTO MeasItemStd VALUES(100034,'EFW','OB','OB.EFW',7,0,8001,0,0.0,10000.0,'4=1');
INSERT INTO MeasItemStd VALUES(114884,'ACc','OB','OB.ACc',7,0,3001,0,0.0,100.0,'4=1');
INSERT INTO MeasItemStd VALUES(110559,'HCc','OB','OB.HCc',7,0,3001,0,0.0,100.0,'4=1');
INSERT INTO MeasItemStd VALUES(6751,'FL','OB','OB.FL',7,0,3001,0,0.0,100.0,'4=1');
INSERT INTO CalcItemStd VALUES(7720,'FL/2','OB.Report.HalfFL',7,0,3001,0,0.0,100.0,'fl/2','1=7');
INSERT INTO CalcRef VALUES(7720,6751,3001,-1.0,0.0,'fl');
INSERT INTO PatInfoItemStd VALUES(1033,'Heart Rate','','PAT.HR',0,0,11000,0,0.0,0.0,'');
-- Report studies: a top study holding a standard study with the plain
-- item, the calculated item and the operation, and a second standard study
-- with the corrected abdominal circumference.
INSERT INTO DAGNodeType VALUES(8100,61,'');
INSERT INTO DAGNodeType VALUES(8101,60,'');
INSERT INTO DAGNodeType VALUES(8102,60,'');
INSERT INTO MeasDAG VALUES(-1,8100);
INSERT INTO ReportStudyTop VALUES(8100,7,'Report OB','RPT.OB.Report','');
INSERT INTO ReportStudyStd VALUES(8101,7,'Biometry','RPT.OB.Biometry','');
INSERT INTO ReportStudyStd VALUES(8102,7,'Corrected','RPT.OB.Corrected','');
INSERT INTO MeasDAG VALUES(8100,8101);
INSERT INTO MeasDAG VALUES(8100,8102);
INSERT INTO MeasDAG VALUES(8101,6751);
INSERT INTO MeasDAG VALUES(8101,3690);
INSERT INTO MeasDAG VALUES(8101,7720);
INSERT INTO MeasDAG VALUES(8102,114884);
