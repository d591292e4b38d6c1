-- Rows of the frame, graph and volume-flow controller tests, added to the
-- definition fixture (measdef.sql) and the step-controller rows
-- (step-items.sql), all under the study "Abdomen B" (2001):
-- * a profile op (ruler 5, output 12);
-- * two volume-flow sub ops named as the definition facade expects, both
--   measured with the spectrum trace (ruler 34): TAMEAN shows a mean
--   output (54), TAMAX only the maximum (2).
INSERT INTO DAGNodeType VALUES(163601,30,'');
INSERT INTO DAGNodeType VALUES(163611,20,'');
INSERT INTO DAGNodeType VALUES(163701,30,'');
INSERT INTO DAGNodeType VALUES(163702,30,'');
INSERT INTO DAGNodeType VALUES(163711,20,'');
INSERT INTO DAGNodeType VALUES(163712,20,'');
INSERT INTO MeasDAG VALUES(2001,163601);
INSERT INTO MeasDAG VALUES(2001,163701);
INSERT INTO MeasDAG VALUES(2001,163702);
INSERT INTO MeasOpStd VALUES(163601,'Profile','GEN','B.MOPID.GEN.B.Profile',-1,-1,5,5,0,'1=1');
INSERT INTO MeasItemStd VALUES(163611,'Profile','GEN','GEN.Graph.Profile',1,0,13000,0,0.0,1000.0,'1=1');
INSERT INTO MeasResult VALUES(163601,163611,12,1,1);
INSERT INTO MeasDAG VALUES(163601,163611);
INSERT INTO MeasOpStd VALUES(163701,'TAMEAN','GEN','D.MOPID.GEN.D.Trace.TAMEAN',-1,-1,34,34,0,'1=1');
INSERT INTO MeasOpStd VALUES(163702,'TAMAX','GEN','D.MOPID.GEN.D.Trace.TAMAX',-1,-1,34,34,0,'1=1');
INSERT INTO MeasItemStd VALUES(163711,'TAMEAN','GEN','GEN.Graph.TAMEAN',1,0,5001,0,0.0,500.0,'1=1');
INSERT INTO MeasItemStd VALUES(163712,'TAMAX','GEN','GEN.Graph.TAMAX',1,0,5001,0,0.0,500.0,'1=1');
INSERT INTO MeasResult VALUES(163701,163711,54,1,1);
INSERT INTO MeasResult VALUES(163702,163712,2,1,1);
INSERT INTO MeasDAG VALUES(163701,163711);
INSERT INTO MeasDAG VALUES(163702,163712);
