-- Items the working-database tests add to the definition fixture: a
-- measured item whose default mean method is the maximum (older index -7),
-- in package region 9, a calculation item, and a head-circumference composite calculation.
INSERT INTO DAGNodeType VALUES(6101,20,'');
INSERT INTO DAGNodeType VALUES(7101,22,'');
INSERT INTO DAGNodeType VALUES(7102,22,'');
INSERT INTO MeasDAG VALUES(3001,6101);
INSERT INTO MeasDAG VALUES(4001,7101);
INSERT INTO MeasDAG VALUES(4001,7102);
INSERT INTO MeasItemStd VALUES(6101,'Depth','Liver','ABD.Liver.Depth',9,-7,3001,0,0.0,30.0,'');
INSERT INTO CalcItemStd VALUES(7101,'Index','ABD.Liver.Index',0,1,13000,0,0.0,10.0,'a','');
INSERT INTO CalcItemStd VALUES(7102,'HCc','OB.HCc_Test',0,1,3001,0,0.0,500.0,'a','');
INSERT INTO CalcRef VALUES(7101,6101,3001,30.0,0.0,'a');
INSERT INTO CalcRef VALUES(7102,6101,3001,30.0,0.0,'a');
INSERT INTO MeasResult VALUES(3001,6101,3,1,1);
-- A vascular instance operation and its velocity result.
INSERT INTO DAGNodeType VALUES(3201,30,'');
INSERT INTO DAGNodeType VALUES(6201,20,'');
INSERT INTO MeasDAG VALUES(2001,3201);
INSERT INTO MeasDAG VALUES(3201,6201);
INSERT INTO MeasOpStd VALUES(3201,'CCA','VAS','MOPID.VAS.CCA',-1,-1,1,1,1,'1=8');
INSERT INTO MeasItemStd VALUES(6201,'PS','CCA','VAS.CCA.PS',8,-1,5000,0,0.0,500.0,'');
INSERT INTO MeasResult VALUES(3201,6201,1,1,1);
