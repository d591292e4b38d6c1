-- The stiffness means of the abdomen's and the thyroid's elastography
-- reports, kept per metric (parameter 20).
INSERT INTO DAGNodeType VALUES(116331,20,'');
INSERT INTO MeasItemStd VALUES(116331,'LSM Mean','GEN','ABD.LSM.Kind0',0,0,13000,0,-1000.0,100000.0,'1=12;20=1');
INSERT INTO MeasDAG VALUES(97000,116331);
INSERT INTO DAGNodeType VALUES(119729,20,'');
INSERT INTO MeasItemStd VALUES(119729,'TSM Mean','GEN','ABD.TSM.Kind0',0,0,13000,0,-1000.0,100000.0,'1=12;20=1');
INSERT INTO MeasDAG VALUES(97000,119729);
