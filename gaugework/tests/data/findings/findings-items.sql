-- Items of the findings tests: the position measurements of breast mass 2
-- and thyroid nodule 1 under one small-parts operation (values in mm).
INSERT INTO DAGNodeType VALUES(96000,30,'');
INSERT INTO MeasDAG VALUES(2001,96000);
INSERT INTO MeasOpStd VALUES(96000,'Mass','SML','MOPID.SML.Findings.Test',-1,-1,1,1,1,'1=3');
INSERT INTO DAGNodeType VALUES(96001,20,'');
INSERT INTO MeasDAG VALUES(96000,96001);
INSERT INTO MeasItemStd VALUES(96001,'Position','Mass','SML.Breast.Mass.2.Position',3,0,3002,0,-100.0,100.0,'');
INSERT INTO DAGNodeType VALUES(96002,20,'');
INSERT INTO MeasDAG VALUES(96000,96002);
INSERT INTO MeasItemStd VALUES(96002,'Position','Nodule','SML.Thyroid.Nodule.1.Position',3,0,3002,0,-100.0,100.0,'');
