-- Rows of the function-key panel tests, beside the graph fixture and
-- preset.sql: the custom package 10000010 ("My Pack") gains the standard
-- study 2002 (Liver) as its Doppler study, and its 2D study 10000020 the
-- nested standard study 2101 (Cortex, Pelvis).
INSERT INTO MeasDAG VALUES(10000010,2002);
INSERT INTO Pack2StudyEdge VALUES(10000010,2002,3);
INSERT INTO MeasDAG VALUES(10000020,2101);
