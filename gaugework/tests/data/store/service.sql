-- Items the store service tests save, beside the definition graph fixture:
-- two measured items of region 9 (one keeps up to 200 values), a Simpson
-- fake calculation result with calculation method 0, a Simpson interim
-- result, and a calculated item of region 9 with calculation method 2.
INSERT INTO DAGNodeType VALUES(116329,20,'');
INSERT INTO MeasDAG VALUES(2001,116329);
INSERT INTO MeasItemStd VALUES(116329,'Many','GEN','GEN.Many',9,0,3001,0,0.0,100.0,'1=9');
INSERT INTO DAGNodeType VALUES(6103,20,'');
INSERT INTO MeasDAG VALUES(2001,6103);
INSERT INTO MeasItemStd VALUES(6103,'Depth','GEN','GEN.Depth',9,0,3001,0,0.0,100.0,'1=9');
INSERT INTO DAGNodeType VALUES(6101,22,'');
INSERT INTO MeasDAG VALUES(2001,6101);
INSERT INTO CalcItemStd VALUES(6101,'rd2i','CAR.Simpson.BP.rd2i',0,0,13000,0,0.0,10.0,'a','1=2');
INSERT INTO DAGNodeType VALUES(6102,22,'');
INSERT INTO MeasDAG VALUES(2001,6102);
INSERT INTO CalcItemStd VALUES(6102,'EDV','CAR.Simpson.A2C.EDV',0,1,13000,0,0.0,10.0,'a','1=2');
INSERT INTO DAGNodeType VALUES(6104,22,'');
INSERT INTO MeasDAG VALUES(2001,6104);
INSERT INTO CalcItemStd VALUES(6104,'Sum','GEN.Sum',9,2,13000,0,0.0,10.0,'a+b','1=9');
