-- Gynaecological items of the fertility history tests, under one
-- operation of the abdomen study: uterus length and width, ovary length,
-- the diameter of manual follicle 1 and the mean diameter of automatic
-- follicle 2.
INSERT INTO DAGNodeType VALUES(9720,30,'');
INSERT INTO MeasDAG VALUES(2001,9720);
INSERT INTO MeasOpStd VALUES(9720,'Fertility','GYN','MOPID.ORG.Fertility',-1,-1,1,1,1,'1=5');
INSERT INTO DAGNodeType VALUES(9721,20,'');
INSERT INTO DAGNodeType VALUES(9722,20,'');
INSERT INTO DAGNodeType VALUES(9723,20,'');
INSERT INTO DAGNodeType VALUES(9724,20,'');
INSERT INTO DAGNodeType VALUES(9725,20,'');
INSERT INTO MeasDAG VALUES(9720,9721);
INSERT INTO MeasDAG VALUES(9720,9722);
INSERT INTO MeasDAG VALUES(9720,9723);
INSERT INTO MeasDAG VALUES(9720,9724);
INSERT INTO MeasDAG VALUES(9720,9725);
INSERT INTO MeasItemStd VALUES(9721,'UT L','GYN','GYN.UT.L',5,0,3001,0,0.0,100.0,'');
INSERT INTO MeasItemStd VALUES(9722,'UT W','GYN','GYN.UT.W',5,0,3001,0,0.0,100.0,'');
INSERT INTO MeasItemStd VALUES(9723,'Ovary L','GYN','GYN.Ovary.L',5,0,3001,0,0.0,100.0,'2=1');
INSERT INTO MeasItemStd VALUES(9724,'Follicle1 Diam','GYN','GYN.Follicle1.Diam',5,0,3001,0,0.0,100.0,'2=1');
INSERT INTO MeasItemStd VALUES(9725,'AutoFollicle2 Diam','GYN','GYN.AutoFollicle2.MeanDiam',5,0,3001,0,0.0,100.0,'2=1');
