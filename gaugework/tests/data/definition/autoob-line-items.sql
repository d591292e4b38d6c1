-- Rows of the line ruler usage tests: one automatic obstetric distance
-- (the biparietal diameter, by its unique name) and one general distance.
INSERT INTO DAGNodeType VALUES(3710,30,'');
INSERT INTO DAGNodeType VALUES(3711,30,'');
INSERT INTO MeasDAG VALUES(2001,3710);
INSERT INTO MeasDAG VALUES(2001,3711);
INSERT INTO MeasOpStd VALUES(3710,'BPD','OB','MOPID.OB.BPD',-1,-1,1,1,1,'1=12');
INSERT INTO MeasOpStd VALUES(3711,'Line','GEN','MOPID.GEN.UsageLine',-1,-1,1,1,1,'1=12');
