-- Operations of the menu-input dialog tests, in the fixture's study 2001:
-- an ankle systolic pressure with a side, a brachial one without, one of
-- another caption, and a vein checklist with position 22 (proximal, mid, distal, none).
INSERT INTO DAGNodeType VALUES(163201,30,'');
INSERT INTO DAGNodeType VALUES(163202,30,'');
INSERT INTO DAGNodeType VALUES(163203,30,'');
INSERT INTO DAGNodeType VALUES(163501,30,'');
INSERT INTO MeasOpStd VALUES(163201,'ASP','','TEST.MOP.ASP',-1,-1,89,89,0,'2=1');
INSERT INTO MeasOpStd VALUES(163202,'BSP','','TEST.MOP.BSP',-1,-1,89,89,0,'');
INSERT INTO MeasOpStd VALUES(163203,'Other','','TEST.MOP.Other',-1,-1,89,89,0,'2=1');
INSERT INTO MeasOpStd VALUES(163501,'Vein','','TEST.MOP.Vein',-1,-1,160,160,0,'22=22');
INSERT INTO MeasDAG VALUES(2001,163201);
INSERT INTO MeasDAG VALUES(2001,163202);
INSERT INTO MeasDAG VALUES(2001,163203);
INSERT INTO MeasDAG VALUES(2001,163501);
-- The LVOT diameter item of the Keen VTI results, defined in mm.
INSERT INTO DAGNodeType VALUES(131700,20,'');
INSERT INTO MeasItemStd VALUES(131700,'LVOT Diam','CAR','CAR.LVOT.Diam',0,0,3002,0,0.0,100.0,'');
INSERT INTO MeasDAG VALUES(3001,131700);
INSERT INTO MeasResult VALUES(3001,131700,1,1,1);
