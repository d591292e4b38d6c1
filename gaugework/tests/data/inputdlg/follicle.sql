-- The follicle result items MD, D1 and D2 (in cm); the volume item 131856
-- is left out, as a definition set without it has.
INSERT INTO DAGNodeType VALUES(131853,20,'');
INSERT INTO DAGNodeType VALUES(131854,20,'');
INSERT INTO DAGNodeType VALUES(131855,20,'');
INSERT INTO MeasItemStd VALUES(131853,'D1','FLC','GYN.FLC.D1',0,0,3001,0,0.0,10.0,'');
INSERT INTO MeasItemStd VALUES(131854,'D2','FLC','GYN.FLC.D2',0,0,3001,0,0.0,10.0,'');
INSERT INTO MeasItemStd VALUES(131855,'MD','FLC','GYN.FLC.MD',0,0,3001,0,0.0,10.0,'');
