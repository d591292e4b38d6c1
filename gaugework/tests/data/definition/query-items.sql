-- Items the query-interface tests add to the definition fixture
-- (measdef.sql): obstetric, cardiac, vascular, elastography and pelvic-floor
-- items under one operation of the abdomen study, carrying the unique names
-- the definition facade decides by, the single-value item 113310, an item
-- of data type 13 and an elastography sample (LSM) item.
INSERT INTO DAGNodeType VALUES(3301,30,'');
INSERT INTO MeasDAG VALUES(2001,3301);
INSERT INTO MeasOpStd VALUES(3301,'Query','GEN','MOPID.GEN.Query',-1,-1,1,1,1,'1=12');
-- Obstetrics: a qualified biometry item, a fetal heart z-score item and a
-- plain one.
INSERT INTO DAGNodeType VALUES(6301,20,'');
INSERT INTO DAGNodeType VALUES(6302,20,'');
INSERT INTO DAGNodeType VALUES(6303,20,'');
INSERT INTO MeasItemStd VALUES(6301,'BPD','OB','OB.BPD',2,0,3001,0,0.0,200.0,'1=2');
INSERT INTO MeasItemStd VALUES(6302,'Ao Diam','OB','OB.Ao.Diam.Z',2,0,3001,0,0.0,50.0,'1=2');
INSERT INTO MeasItemStd VALUES(6303,'NF','OB','OB.NF',2,-1,3001,0,0.0,50.0,'1=2');
-- Cardiac: an LV volume item by the four-chamber method and the item with
-- the next id that is cleared with it; an item of data type 13.
INSERT INTO DAGNodeType VALUES(6311,20,'');
INSERT INTO DAGNodeType VALUES(6312,20,'');
INSERT INTO DAGNodeType VALUES(6313,20,'');
INSERT INTO MeasItemStd VALUES(6311,'LVLs','CARD','CARD.Simpson.LVLs4i',1,0,3001,0,0.0,200.0,'1=1');
INSERT INTO MeasItemStd VALUES(6312,'LVAs','CARD','CARD.Simpson.LVAs4i',1,0,3003,0,0.0,500.0,'1=1');
INSERT INTO MeasItemStd VALUES(6313,'Rhythm','CARD','CARD.Rhythm',1,0,13000,13,0.0,0.0,'1=1');
-- Vascular: a velocity and a heart rate.
INSERT INTO DAGNodeType VALUES(6321,20,'');
INSERT INTO DAGNodeType VALUES(6322,20,'');
INSERT INTO MeasItemStd VALUES(6321,'ICA PS','VAS','VAS.ICA.PS',8,-7,5000,0,0.0,500.0,'1=8');
INSERT INTO MeasItemStd VALUES(6322,'HR','VAS','VAS.HR',8,0,8001,0,0.0,300.0,'1=8');
-- The single-value item and an elastography sample item.
INSERT INTO DAGNodeType VALUES(113310,20,'');
INSERT INTO DAGNodeType VALUES(116329,20,'');
INSERT INTO MeasItemStd VALUES(113310,'Single','GEN','GEN.Single',0,0,3001,0,0.0,100.0,'1=12');
INSERT INTO MeasItemStd VALUES(116329,'LSM E','ABD','ABD.LSM.E',0,0,9001,0,0.0,100.0,'1=0');
-- Shear-wave elastography: the two type carriers, a ratio measurement, the
-- ratio, a directional calculation and a direct item.
INSERT INTO DAGNodeType VALUES(115343,20,'');
INSERT INTO DAGNodeType VALUES(115354,20,'');
INSERT INTO DAGNodeType VALUES(115344,20,'');
INSERT INTO DAGNodeType VALUES(115347,20,'');
INSERT INTO DAGNodeType VALUES(115348,20,'');
INSERT INTO DAGNodeType VALUES(115355,20,'');
INSERT INTO MeasItemStd VALUES(115343,'Ratio E','GEN','GEN.ElasRatio.Type',0,0,13000,0,0.0,0.0,'1=12');
INSERT INTO MeasItemStd VALUES(115354,'Direct E','GEN','GEN.DirectionalRatio.Type',0,0,13000,0,0.0,0.0,'1=12');
INSERT INTO MeasItemStd VALUES(115344,'A','GEN','GEN.ElasRatio.A',0,0,9001,0,0.0,300.0,'1=12');
INSERT INTO MeasItemStd VALUES(115347,'Ratio','GEN','GEN.ElasRatio.Ratio',0,0,13000,0,0.0,100.0,'1=12');
INSERT INTO MeasItemStd VALUES(115348,'D1/D2','GEN','GEN.DirectionalRatio.D1D2',0,0,13000,0,0.0,100.0,'1=12');
INSERT INTO MeasItemStd VALUES(115355,'D1','GEN','GEN.DirectionalRatio.D1',0,0,9001,0,0.0,300.0,'1=12');
-- Pelvic floor: an automatic result in the source table and one that is not.
INSERT INTO DAGNodeType VALUES(115788,20,'');
INSERT INTO DAGNodeType VALUES(115789,20,'');
INSERT INTO MeasItemStd VALUES(115788,'UTA Ant','GYN','GYN.Keen.PF.UTA.Ant',4,0,7001,0,0.0,180.0,'1=4');
INSERT INTO MeasItemStd VALUES(115789,'UTA Post','GYN','GYN.Keen.PF.UTA.Post',4,0,7001,0,0.0,180.0,'1=4');
INSERT INTO MeasDAG VALUES(3301,6301);
INSERT INTO MeasDAG VALUES(3301,6302);
INSERT INTO MeasDAG VALUES(3301,6303);
INSERT INTO MeasDAG VALUES(3301,6311);
INSERT INTO MeasDAG VALUES(3301,6312);
INSERT INTO MeasDAG VALUES(3301,6313);
INSERT INTO MeasDAG VALUES(3301,6321);
INSERT INTO MeasDAG VALUES(3301,6322);
INSERT INTO MeasDAG VALUES(3301,113310);
INSERT INTO MeasDAG VALUES(3301,116329);
INSERT INTO MeasDAG VALUES(3301,115343);
INSERT INTO MeasDAG VALUES(3301,115354);
INSERT INTO MeasDAG VALUES(3301,115344);
INSERT INTO MeasDAG VALUES(3301,115347);
INSERT INTO MeasDAG VALUES(3301,115348);
INSERT INTO MeasDAG VALUES(3301,115355);
INSERT INTO MeasDAG VALUES(3301,115788);
INSERT INTO MeasDAG VALUES(3301,115789);
