-- Definitions of the report data pack's history tests: an IVF history root
-- (a custom report study) over a follicle study of two items on both sides
-- and a uterus study of one item.
INSERT INTO DAGNodeType VALUES(9791000,62,'');
INSERT INTO MeasDAG VALUES(-1,9791000);
INSERT INTO ReportStudy VALUES(9791000,1,'IVF history','RPT.DP.IVF','');
INSERT INTO DAGNodeType VALUES(112363,60,'');
INSERT INTO ReportStudyStd VALUES(112363,1,'Follicles','RPT.DP.Follicles','2=1');
INSERT INTO MeasDAG VALUES(9791000,112363);
INSERT INTO DAGNodeType VALUES(9791301,20,'');
INSERT INTO DAGNodeType VALUES(9791302,20,'');
INSERT INTO MeasItemStd VALUES(9791301,'Length','GYN','DP.Follicle.Length',1,0,3001,0,0.0,100.0,'1=1;2=1');
INSERT INTO MeasItemStd VALUES(9791302,'Width','GYN','DP.Follicle.Width',1,0,3001,0,0.0,100.0,'1=1;2=1');
INSERT INTO MeasDAG VALUES(112363,9791301);
INSERT INTO MeasDAG VALUES(112363,9791302);
INSERT INTO DAGNodeType VALUES(112362,60,'');
INSERT INTO ReportStudyStd VALUES(112362,1,'Uterus','RPT.DP.Uterus','');
INSERT INTO MeasDAG VALUES(9791000,112362);
INSERT INTO DAGNodeType VALUES(9791311,20,'');
INSERT INTO MeasItemStd VALUES(9791311,'Endometrium','GYN','DP.Uterus.Endometrium',1,0,3001,0,0.0,100.0,'1=1');
INSERT INTO MeasDAG VALUES(112362,9791311);
