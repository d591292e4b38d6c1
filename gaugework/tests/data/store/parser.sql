-- The item the final-value tests compare without sign whatever the preset:
-- the pelvic floor bladder distance, a measured length.
INSERT INTO DAGNodeType VALUES(6201,20,'');
INSERT INTO MeasDAG VALUES(2001,6201);
INSERT INTO MeasItemStd VALUES(6201,'BSD','GYN','GYN.Pelvic.BSD',7,0,3001,0,-30.0,30.0,'1=7');
