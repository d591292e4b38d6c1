-- Report studies of the report data manager tests: custom studies of a
-- general template (one already holding the general Keen brain item), of
-- an obstetric template and of the "EM_OB" emergency template, and the two
-- Keen brain items the manager adds.
INSERT INTO DAGNodeType VALUES(129612,20,'');
INSERT INTO DAGNodeType VALUES(129633,20,'');
INSERT INTO MeasItemStd VALUES(129612,'Keen Brain','GEN','GEN.KeenBrain',1,0,3001,0,0.0,100.0,'4=1');
INSERT INTO MeasItemStd VALUES(129633,'Keen Brain OB','OB','OB.KeenBrain',7,0,3001,0,0.0,100.0,'4=1');
INSERT INTO DAGNodeType VALUES(9100001,62,'');
INSERT INTO DAGNodeType VALUES(9100002,62,'');
INSERT INTO DAGNodeType VALUES(9100003,62,'');
INSERT INTO DAGNodeType VALUES(9100004,62,'');
INSERT INTO MeasDAG VALUES(-1,9100001);
INSERT INTO MeasDAG VALUES(-1,9100002);
INSERT INTO MeasDAG VALUES(-1,9100003);
INSERT INTO MeasDAG VALUES(-1,9100004);
INSERT INTO ReportStudy VALUES(9100001,1,'General custom','RPT.GEN.Custom','');
INSERT INTO ReportStudy VALUES(9100002,7,'OB custom','RPT.OB.Custom','');
INSERT INTO ReportStudy VALUES(9100003,7,'EM OB custom','RPT.EMOB.Custom','');
INSERT INTO ReportStudy VALUES(9100004,1,'General with brain','RPT.GEN.Brain','');
INSERT INTO MeasDAG VALUES(9100004,129612);
INSERT INTO MeasDAG VALUES(3690,129633);
