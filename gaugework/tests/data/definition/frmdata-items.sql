-- Operations the frame measurement tests add to the definition fixture
-- (measdef.sql): the strain histogram operation, by the unique name the
-- definition facade knows it by, and the two elastography text operations
-- that old strain histogram records are given.
INSERT INTO DAGNodeType VALUES(3801,30,'');
INSERT INTO MeasDAG VALUES(2001,3801);
INSERT INTO MeasOpStd VALUES(3801,'Strain Hist','GEN','B.MOPID.GEN.Strain.Hist',-1,-1,143,143,0,'');
INSERT INTO DAGNodeType VALUES(3802,30,'');
INSERT INTO MeasDAG VALUES(2001,3802);
INSERT INTO MeasOpStd VALUES(3802,'Strain Text','GEN','B.MOPID.GEN.Strain.Gen.Strain.Text.OP',-1,-1,143,143,0,'');
INSERT INTO DAGNodeType VALUES(3803,30,'');
INSERT INTO MeasDAG VALUES(2001,3803);
INSERT INTO MeasOpStd VALUES(3803,'Elas Text','GEN','B.MOPID.GEN.Elas.Gen.Elas.Text.OP',-1,-1,143,143,0,'');
-- A user-defined item whose unique name a saved result is compared with.
INSERT INTO DAGNodeType VALUES(345,21,'{0F1E2D3C-0000-0000-0000-000000000345}');
INSERT INTO MeasItem VALUES(345,'Item 345*','','USER.Item345',3,0,3001,0,0.0,50.0,'');
INSERT INTO MeasDAG VALUES(10000030,345);
-- An automatic pelvic-floor operation: frame files leave it out while it
-- is not shown.
INSERT INTO DAGNodeType VALUES(3804,30,'');
INSERT INTO MeasDAG VALUES(2001,3804);
INSERT INTO MeasOpStd VALUES(3804,'PF Rest','GYN','MOPID.GYN.Keen.PF.Rest',-1,-1,143,143,0,'');
