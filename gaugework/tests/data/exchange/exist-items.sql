-- A breast mass operation of study B (2001) with its length item and the
-- mass's position item.
INSERT INTO DAGNodeType VALUES(169001,30,'');
INSERT INTO DAGNodeType VALUES(169011,20,'');
INSERT INTO DAGNodeType VALUES(169012,20,'');
INSERT INTO MeasDAG VALUES(2001,169001);
INSERT INTO MeasOpStd VALUES(169001,'Mass L','SML','MOPID.SML.Breast.Mass.1.Len',-1,-1,1,1,0,'1=1');
INSERT INTO MeasItemStd VALUES(169011,'L','SML','SML.Breast.Mass.1.Len',3,-2,3001,0,0.0,500.0,'1=1');
INSERT INTO MeasItemStd VALUES(169012,'Position','SML','SML.Breast.Mass.1.Position',3,-2,13000,0,0.0,500.0,'1=1');
INSERT INTO MeasResult VALUES(169001,169011,0,1,1);
INSERT INTO MeasDAG VALUES(169001,169011);
-- The position is kept with the mass but not displayed.
INSERT INTO MeasResult VALUES(169001,169012,1,0,0);
INSERT INTO MeasDAG VALUES(169001,169012);
