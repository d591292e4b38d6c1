-- Items of the OB formula checks beside the obstetric fixture items: a
-- caption that is also part of a function name, one with characters that
-- formulas cannot hold, and a user-made item with its GUID.
INSERT INTO DAGNodeType VALUES(9121,20,'');
INSERT INTO DAGNodeType VALUES(9122,20,'');
INSERT INTO DAGNodeType VALUES(100000021,21,'{0F1E2D3C-0000-0000-0000-000100000021}');
INSERT INTO MeasDAG VALUES(3101,9121);
INSERT INTO MeasDAG VALUES(3101,9122);
INSERT INTO MeasDAG VALUES(1000000,100000021);
INSERT INTO MeasItemStd VALUES(9121,'N','','OB.Test.N',7,0,3002,0,0.0,100.0,'');
INSERT INTO MeasItemStd VALUES(9122,'Liver IMT.x','','OB.Test.LiverIMT',7,0,3001,0,0.0,10.0,'');
INSERT INTO MeasItem VALUES(100000021,'Own*','','USER.Own',7,0,3002,0,0.0,50.0,'');
