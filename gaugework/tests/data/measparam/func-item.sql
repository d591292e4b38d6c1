-- The measurement item of the advanced function: a distance op under the
-- study "Abdomen B" (2001), beside the step items.
INSERT INTO DAGNodeType VALUES(132924,30,'');
INSERT INTO MeasDAG VALUES(2001,132924);
INSERT INTO MeasOpStd VALUES(132924,'Func Dist','GEN','B.MOPID.GEN.Func.Dist',-1,-1,1,1,0,'1=1');
INSERT INTO MeasResult VALUES(132924,160101,15,1,1);
INSERT INTO MeasDAG VALUES(132924,160101);
