-- Rows of the study functor tests, added to the definition fixture
-- (measdef.sql) and the step-controller rows (step-items.sql): a distance
-- op of the study "Abdomen B" (2001) whose ruler the user may choose.
INSERT INTO DAGNodeType VALUES(169200,30,'');
INSERT INTO MeasOpStd VALUES(169200,'Pick','GEN','B.MOPID.GEN.Functor.Pick',-1,-1,1,1,1,'1=1');
INSERT INTO DAGNodeType VALUES(169201,20,'');
INSERT INTO MeasItemStd VALUES(169201,'D','GEN','GEN.Functor.Pick.D',1,0,3001,0,0.0,500.0,'1=1');
INSERT INTO MeasResult VALUES(169200,169201,15,1,1);
INSERT INTO MeasDAG VALUES(169200,169201);
INSERT INTO MeasDAG VALUES(2001,169200);
