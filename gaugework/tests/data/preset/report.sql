-- Rows of the report template tests, beside the graph fixture: the top
-- report study of region SMP (3) with a custom item that the custom-op
-- walk finds too, a standard item, an item of an IMT kind (never listed),
-- a calculation and the standard study 8001; a template's custom report
-- study.
INSERT INTO DAGNodeType VALUES(8100,61,'');
INSERT INTO DAGNodeType VALUES(6004,20,'');
INSERT INTO MeasDAG VALUES(-1,8100);
INSERT INTO MeasDAG VALUES(8100,100000001);
INSERT INTO MeasDAG VALUES(8100,6001);
INSERT INTO MeasDAG VALUES(8100,6004);
INSERT INTO MeasDAG VALUES(8100,7001);
INSERT INTO MeasDAG VALUES(8100,8001);
INSERT INTO ReportStudyTop VALUES(8100,3,'SMP Report','RPT.SMP','1=3');
INSERT INTO MeasItemStd VALUES(6004,'IMT','CCA','SMP.CCA.IMT.Max',3,0,3002,0,0.0,30.0,'');
-- The template's custom report study 9000002 with two items and a custom
-- sub-study 9000003 (last: the save test leaves them out).
INSERT INTO DAGNodeType VALUES(9000002,62,'');
INSERT INTO DAGNodeType VALUES(9000003,62,'');
INSERT INTO MeasDAG VALUES(-1,9000002);
INSERT INTO MeasDAG VALUES(9000002,6001);
INSERT INTO MeasDAG VALUES(9000002,7001);
INSERT INTO MeasDAG VALUES(9000002,9000003);
INSERT INTO MeasDAG VALUES(9000003,6002);
INSERT INTO ReportStudy VALUES(9000002,3,'Thyroid','','');
INSERT INTO ReportStudy VALUES(9000003,3,'Left Lobe','','');
