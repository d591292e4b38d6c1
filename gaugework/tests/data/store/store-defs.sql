-- Definitions the measurement store tests add to the definition fixture:
-- an EFW percentile item whose older formulas are of their own type, a
-- measured item with a maximum as its default method, and the common
-- carotid instance operation with its velocity result.
INSERT INTO DAGNodeType VALUES(6010,20,'');
INSERT INTO DAGNodeType VALUES(6011,20,'');
INSERT INTO DAGNodeType VALUES(3010,30,'');
INSERT INTO DAGNodeType VALUES(6020,20,'');
INSERT INTO MeasItemStd VALUES(6010,'EFW %','OB','OB.EFW.CLINIC.PERCENT',0,0,13000,0,0.0,100.0,'');
INSERT INTO MeasItemStd VALUES(6011,'Depth','Liver','ABD.Liver.Depth',0,-7,3001,0,0.0,30.0,'');
INSERT INTO MeasOpStd VALUES(3010,'CCA','VAS','MOPID.VAS.CCA',-1,-1,1,1,1,'1=0');
INSERT INTO MeasItemStd VALUES(6020,'CCA PS','VAS','VAS.CCA.PS',0,0,3001,0,0.0,300.0,'');
INSERT INTO MeasDAG VALUES(3001,6010);
INSERT INTO MeasDAG VALUES(3001,6011);
INSERT INTO MeasDAG VALUES(2001,3010);
INSERT INTO MeasDAG VALUES(3010,6020);
INSERT INTO MeasResult VALUES(3001,6010,3,1,1);
INSERT INTO MeasResult VALUES(3001,6011,4,1,1);
INSERT INTO MeasResult VALUES(3010,6020,1,1,1);
