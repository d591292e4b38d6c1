-- Report studies of the growth-curve tests, over the biometry items of
-- tests/data/query/obquery.sql: a custom study holding the biparietal
-- diameter, head circumference, femur length and fetal weight, and a
-- standard study holding the biparietal diameter alone.
INSERT INTO DAGNodeType VALUES(8800,62,'');
INSERT INTO MeasDAG VALUES(-1,8800);
INSERT INTO ReportStudy VALUES(8800,7,'Growth custom','RPT.GROWTH.Custom','');
INSERT INTO MeasDAG VALUES(8800,110514);
INSERT INTO MeasDAG VALUES(8800,110515);
INSERT INTO MeasDAG VALUES(8800,110517);
INSERT INTO MeasDAG VALUES(8800,100034);
INSERT INTO DAGNodeType VALUES(8810,60,'');
INSERT INTO MeasDAG VALUES(-1,8810);
INSERT INTO ReportStudyStd VALUES(8810,7,'Growth standard','RPT.GROWTH.Standard','');
INSERT INTO MeasDAG VALUES(8810,110514);
