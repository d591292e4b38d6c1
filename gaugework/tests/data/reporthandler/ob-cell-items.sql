-- Obstetric and z-score items read by the report cells: the biparietal
-- diameter and femur length under the ids the OB tables address them by,
-- a fetal aorta with z-score regressions and a paediatric aortic valve
-- (the first row of the paediatric regressions); every item shows its
-- latest value (method -2).
INSERT INTO DAGNodeType VALUES(97200,30,'');
INSERT INTO MeasDAG VALUES(2001,97200);
INSERT INTO MeasOpStd VALUES(97200,'Handler OB','OB','OB.MOP.HandlerCells',-1,-1,1,1,1,'1=7');
INSERT INTO DAGNodeType VALUES(110514,20,'');
INSERT INTO MeasDAG VALUES(97200,110514);
INSERT INTO MeasItemStd VALUES(110514,'BPD','','OB.BPD',7,-2,3002,0,0.0,500.0,'');
INSERT INTO DAGNodeType VALUES(110517,20,'');
INSERT INTO MeasDAG VALUES(97200,110517);
INSERT INTO MeasItemStd VALUES(110517,'FL','','OB.FL',7,-2,3002,0,0.0,500.0,'');
INSERT INTO DAGNodeType VALUES(121001,20,'');
INSERT INTO MeasDAG VALUES(97200,121001);
INSERT INTO MeasItemStd VALUES(121001,'Ao','','OB.Ao.Diam.Z',7,-2,3001,0,0.0,5.0,'');
INSERT INTO DAGNodeType VALUES(120001,20,'');
INSERT INTO MeasDAG VALUES(97200,120001);
INSERT INTO MeasItemStd VALUES(120001,'AV.Diam','','CAR.AV.Diam.Ped',3,-2,3002,0,0.0,1000.0,'');
