-- Rows of the preset page tests, beside the graph fixture
-- (definition/measdef.sql) and the preset service's rows.
-- Standard study 2001 (view B of the standard package 1001) gains a
-- histogram, a profile and a strain histogram op, a measurement on a fixed
-- ruler (45), one with the full name of Liver (3001), a calculation and a
-- nested standard study 2101 with two measurements.
INSERT INTO DAGNodeType VALUES(3101,30,'');
INSERT INTO DAGNodeType VALUES(3102,30,'');
INSERT INTO DAGNodeType VALUES(3103,30,'');
INSERT INTO DAGNodeType VALUES(3104,30,'');
INSERT INTO DAGNodeType VALUES(3105,30,'');
INSERT INTO DAGNodeType VALUES(3106,30,'');
INSERT INTO DAGNodeType VALUES(3107,30,'');
INSERT INTO DAGNodeType VALUES(4101,40,'');
INSERT INTO DAGNodeType VALUES(2101,10,'');
INSERT INTO MeasDAG VALUES(2001,3101);
INSERT INTO MeasDAG VALUES(2001,3102);
INSERT INTO MeasDAG VALUES(2001,3103);
INSERT INTO MeasDAG VALUES(2001,3104);
INSERT INTO MeasDAG VALUES(2001,3105);
INSERT INTO MeasDAG VALUES(2001,4101);
INSERT INTO MeasDAG VALUES(2001,2101);
INSERT INTO MeasDAG VALUES(2101,3106);
INSERT INTO MeasDAG VALUES(2101,3107);
INSERT INTO MeasDAG VALUES(3101,6002);
INSERT INTO MeasDAG VALUES(3102,6002);
INSERT INTO MeasDAG VALUES(3103,6002);
INSERT INTO MeasDAG VALUES(3104,6002);
INSERT INTO MeasDAG VALUES(3105,6002);
INSERT INTO MeasDAG VALUES(3106,6002);
INSERT INTO MeasDAG VALUES(3107,6002);
INSERT INTO MeasDAG VALUES(4101,7001);
INSERT INTO MeasOpStd VALUES(3101,'Hist','','B.MOPID.GEN.B.HistEllipse',-1,-1,1,1,0,'1=0');
INSERT INTO MeasOpStd VALUES(3102,'Profile','','B.MOPID.GEN.B.Profile',-1,-1,1,1,0,'1=0');
INSERT INTO MeasOpStd VALUES(3103,'Strain Hist','','B.MOPID.GEN.Strain.Hist',-1,-1,1,1,0,'1=0');
INSERT INTO MeasOpStd VALUES(3104,'Kidney','ABD','ABD.MOP.Kidney',-1,-1,45,45,0,'1=0');
INSERT INTO MeasOpStd VALUES(3105,'Liver','ABD','ABD.MOP.LiverTwin',-1,-1,1,1,0,'1=0');
INSERT INTO MeasOpStd VALUES(3106,'Cortex','ABD','ABD.MOP.Cortex',-1,-1,1,1,0,'1=0');
INSERT INTO MeasOpStd VALUES(3107,'Pelvis','ABD','ABD.MOP.Pelvis',-1,-1,1,1,0,'1=0');
INSERT INTO CalcOpStd VALUES(4101,'Index','','ABD.COP.Index',-1,-1,'1=0');
INSERT INTO MeasResult VALUES(3101,6002,2,1,1);
INSERT INTO MeasResult VALUES(3102,6002,2,1,1);
INSERT INTO MeasResult VALUES(3103,6002,2,1,1);
INSERT INTO MeasResult VALUES(3104,6002,2,1,1);
INSERT INTO MeasResult VALUES(3105,6002,2,1,1);
INSERT INTO MeasResult VALUES(3106,6002,2,1,1);
INSERT INTO MeasResult VALUES(3107,6002,2,1,1);
INSERT INTO MeasStudyStd VALUES(2101,-1,'Renal',-1,0,0,-1,-1,0,'ABD.Renal','');
-- A custom measurement op of another region (9) made for the standard
-- study 2001, under the custom-op top package.
INSERT INTO DAGNodeType VALUES(10000130,33,'{0F1E2D3C-0000-0000-0000-000010000130}');
INSERT INTO MeasDAG VALUES(1000000,10000130);
INSERT INTO MeasDAG VALUES(10000130,100000001);
INSERT INTO MeasOp VALUES(10000130,'Vet Op*','','USER.MOP.VetOp',2001,-1,1,-1,0,'1=9');
INSERT INTO MeasResult VALUES(10000130,100000001,1,1,1);
-- A standard measurement item of the same full name as 6001 ("Liver
-- Length") for the report tree, a result of Pelvis.
INSERT INTO DAGNodeType VALUES(6003,20,'');
INSERT INTO MeasItemStd VALUES(6003,'Length','Liver','ABD.Liver.Len2',0,0,3001,0,0.0,30.0,'');
INSERT INTO MeasDAG VALUES(3107,6003);
INSERT INTO MeasResult VALUES(3107,6003,1,1,1);
