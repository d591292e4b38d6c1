-- Rows of the report synchronisation tests, added to the definition
-- fixture (measdef.sql) and the step-controller rows (step-items.sql): the
-- two menu-input ops whose controllers an edit of their item restarts,
-- under the study "Abdomen B" (2001).
INSERT INTO DAGNodeType VALUES(113777,30,'');
INSERT INTO DAGNodeType VALUES(113778,30,'');
INSERT INTO MeasOpStd VALUES(113777,'Menu A','GEN','B.MOPID.GEN.Sync.MenuA',-1,-1,1,1,0,'1=1');
INSERT INTO MeasOpStd VALUES(113778,'Menu B','GEN','B.MOPID.GEN.Sync.MenuB',-1,-1,1,1,0,'1=1');
INSERT INTO MeasDAG VALUES(2001,113777);
INSERT INTO MeasDAG VALUES(2001,113778);
