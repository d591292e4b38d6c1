-- Rows the measurement utility tests add beside the definition graph
-- fixture: a study (second sub-op the default) with ops of concrete and
-- abstract rulers, a follicle calculation op with its three distances, a
-- pseudo op standing for the length distance, a strain op, and items with
-- qualifier categories (one of them an item computed for any qualifier).
INSERT INTO DAGNodeType VALUES(2201,10,'');
INSERT INTO MeasDAG VALUES(1001,2201);
INSERT INTO Pack2StudyEdge VALUES(1001,2201,0);
INSERT INTO MeasStudyStd VALUES(2201,-1,'Util',1,0,0,-1,-1,0,'UTL.Study','');
-- Qualifier ops: 3301 asks for side and position 5; 3302 for fetus,
-- distance, wall and position 7.
INSERT INTO DAGNodeType VALUES(3301,30,'');
INSERT INTO MeasDAG VALUES(2201,3301);
INSERT INTO MeasOpStd VALUES(3301,'Dist','UTL','UTL.MOP.Dist',-1,-1,1,-1,0,'2=1;22=5');
INSERT INTO DAGNodeType VALUES(3302,30,'');
INSERT INTO MeasDAG VALUES(2201,3302);
INSERT INTO MeasOpStd VALUES(3302,'Wall','UTL','UTL.MOP.Wall',-1,-1,1,-1,0,'4=1;3=1;14=1;22=7');
-- Result-window rulers.
INSERT INTO DAGNodeType VALUES(3321,30,'');
INSERT INTO MeasDAG VALUES(2201,3321);
INSERT INTO MeasOpStd VALUES(3321,'Rect','UTL','UTL.MOP.R60',-1,-1,60,-1,0,'');
INSERT INTO DAGNodeType VALUES(3322,30,'');
INSERT INTO MeasDAG VALUES(2201,3322);
INSERT INTO MeasOpStd VALUES(3322,'Dist','UTL','UTL.MOP.R62',-1,-1,62,-1,0,'');
INSERT INTO DAGNodeType VALUES(3323,30,'');
INSERT INTO MeasDAG VALUES(2201,3323);
INSERT INTO MeasOpStd VALUES(3323,'Circle','UTL','UTL.MOP.R143',-1,-1,143,-1,0,'');
INSERT INTO DAGNodeType VALUES(3324,30,'');
INSERT INTO MeasDAG VALUES(2201,3324);
INSERT INTO MeasOpStd VALUES(3324,'Strain','UTL','B.MOPID.GEN.Strain',-1,-1,60,-1,0,'');
-- Abstract rulers: 118 (12 on 2-D views, 13 on time views), 45 (1, 62),
-- 48 (2, 141) for a pelvic angle op, 128 (83, 125).
INSERT INTO DAGNodeType VALUES(3331,30,'');
INSERT INTO MeasDAG VALUES(2201,3331);
INSERT INTO MeasOpStd VALUES(3331,'Par','UTL','UTL.MOP.Par',-1,-1,118,-1,1,'10=12');
INSERT INTO DAGNodeType VALUES(3332,30,'');
INSERT INTO MeasDAG VALUES(2201,3332);
INSERT INTO MeasOpStd VALUES(3332,'ParFixed','UTL','UTL.MOP.ParFixed',-1,-1,118,-1,0,'10=13');
INSERT INTO DAGNodeType VALUES(3333,30,'');
INSERT INTO MeasDAG VALUES(2201,3333);
INSERT INTO MeasOpStd VALUES(3333,'RVA','UTL','MOPID.GYN.Pelvic.RVA',-1,-1,48,-1,0,'10=2');
INSERT INTO DAGNodeType VALUES(3334,30,'');
INSERT INTO MeasDAG VALUES(2201,3334);
INSERT INTO MeasOpStd VALUES(3334,'AnyDist','UTL','UTL.MOP.AnyDist',-1,-1,45,-1,1,'');
INSERT INTO DAGNodeType VALUES(3335,30,'');
INSERT INTO MeasDAG VALUES(2201,3335);
INSERT INTO MeasOpStd VALUES(3335,'Fold','UTL','UTL.MOP.Fold',-1,-1,128,-1,1,'10=125');
INSERT INTO DAGNodeType VALUES(3336,31,'');
INSERT INTO MeasDAG VALUES(2201,3336);
INSERT INTO MeasPseudoOp VALUES(3336,'Par','UTL','UTL.MOP.ParPseudo',-1,3331,118,-1,1,'10=12');
-- Follicle: the calculation op and its three distances, names that only
-- look alike, and a pseudo op of the length.
INSERT INTO DAGNodeType VALUES(4201,40,'');
INSERT INTO MeasDAG VALUES(2201,4201);
INSERT INTO CalcOpStd VALUES(4201,'Follicle','GYN','COPID.GYN.Follicle',-1,-1,'');
INSERT INTO DAGNodeType VALUES(3311,30,'');
INSERT INTO MeasDAG VALUES(4201,3311);
INSERT INTO MeasOpStd VALUES(3311,'L','GYN','MOPID.GYN.Follicle.L',-1,-1,1,-1,0,'18=1');
INSERT INTO DAGNodeType VALUES(3312,30,'');
INSERT INTO MeasDAG VALUES(4201,3312);
INSERT INTO MeasOpStd VALUES(3312,'W','GYN','MOPID.GYN.Follicle.W',-1,-1,1,-1,0,'2=1;22=9');
INSERT INTO DAGNodeType VALUES(3313,30,'');
INSERT INTO MeasDAG VALUES(4201,3313);
INSERT INTO MeasOpStd VALUES(3313,'H','GYN','MOPID.GYN.Follicle.H',-1,-1,1,-1,0,'');
INSERT INTO DAGNodeType VALUES(3314,30,'');
INSERT INTO MeasDAG VALUES(2201,3314);
INSERT INTO MeasOpStd VALUES(3314,'Lx','GYN','MOPID.GYN.Follicle.Lx.L',-1,-1,1,-1,0,'');
INSERT INTO DAGNodeType VALUES(3315,30,'');
INSERT INTO MeasDAG VALUES(2201,3315);
INSERT INTO MeasOpStd VALUES(3315,'Other','GYN','X.MOPID.GYN.Follicle.L',-1,-1,1,-1,0,'');
INSERT INTO DAGNodeType VALUES(3316,31,'');
INSERT INTO MeasDAG VALUES(2201,3316);
INSERT INTO MeasPseudoOp VALUES(3316,'L','GYN','GYN.Pseudo.L',-1,3311,1,-1,0,'');
-- Items: 6201 by side, 6202 by fetus and side, 112358 by side and
-- distance (computed for any qualifier).
INSERT INTO DAGNodeType VALUES(6201,20,'');
INSERT INTO MeasDAG VALUES(3301,6201);
INSERT INTO MeasItemStd VALUES(6201,'Len','UTL','UTL.Len',0,0,3002,0,0.0,30.0,'2=1');
INSERT INTO DAGNodeType VALUES(6202,20,'');
INSERT INTO MeasDAG VALUES(3301,6202);
INSERT INTO MeasItemStd VALUES(6202,'Len2','UTL','UTL.Len2',0,0,3002,0,0.0,30.0,'4=1;2=1');
INSERT INTO DAGNodeType VALUES(112358,20,'');
INSERT INTO MeasDAG VALUES(3301,112358);
INSERT INTO MeasItemStd VALUES(112358,'Any','UTL','UTL.Any',0,0,3002,0,0.0,30.0,'2=1;3=1');
