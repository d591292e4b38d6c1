-- Rows of the custom item tests, added to the definition fixture
-- (measdef.sql), the step-controller rows (step-items.sql) and the
-- control-tree packages (roottree-packages.sql), under the study
-- "Abdomen B" (2001) of package 1301:
-- * "Len" (170100, general): a distance and a calculated sum whose formula
--   (100 characters) reads the distance and the general area item "Outer",
--   which is no result of the op;
-- * "Depth" (170200): a distance and a depth;
-- * "Spec" (170300): ruler 65 with an automatic result (meaning 70), the
--   left/right and angle flags;
-- * "Names" (170900): items whose captions the unique-name rule meets.
INSERT INTO DAGNodeType VALUES(170100,30,'');
INSERT INTO DAGNodeType VALUES(170101,20,'');
INSERT INTO DAGNodeType VALUES(170102,22,'');
INSERT INTO DAGNodeType VALUES(170103,20,'');
INSERT INTO DAGNodeType VALUES(170200,30,'');
INSERT INTO DAGNodeType VALUES(170201,20,'');
INSERT INTO DAGNodeType VALUES(170202,20,'');
INSERT INTO DAGNodeType VALUES(170300,30,'');
INSERT INTO DAGNodeType VALUES(170301,20,'');
INSERT INTO DAGNodeType VALUES(170900,30,'');
INSERT INTO DAGNodeType VALUES(170901,20,'');
INSERT INTO DAGNodeType VALUES(170902,20,'');
INSERT INTO DAGNodeType VALUES(170903,20,'');
INSERT INTO DAGNodeType VALUES(170904,20,'');
INSERT INTO MeasDAG VALUES(2001,170100);
INSERT INTO MeasDAG VALUES(2001,170200);
INSERT INTO MeasDAG VALUES(2001,170300);
INSERT INTO MeasDAG VALUES(2001,170900);
INSERT INTO MeasOpStd VALUES(170100,'Len','GEN','B.MOPID.GEN.Custom.Len',-1,-1,1,1,1,'1=1');
INSERT INTO MeasItemStd VALUES(170101,'Len D','GEN','GEN.Custom.Len.D',1,0,3001,0,0.0,500.0,'1=1');
INSERT INTO CalcItemStd VALUES(170102,'Sum*','GEN.Custom.Len.Sum',1,0,3001,0,0.0,900.0,'a+b+aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa','1=1');
INSERT INTO MeasItemStd VALUES(170103,'Outer','GEN','GEN.Custom.Outer.Area',1,0,13000,0,0.0,800.0,'1=1');
INSERT INTO MeasResult VALUES(170100,170101,15,1,1);
INSERT INTO MeasResult VALUES(170100,170102,255,1,0);
INSERT INTO MeasDAG VALUES(170100,170101);
INSERT INTO MeasDAG VALUES(170100,170102);
INSERT INTO MeasDAG VALUES(170102,170101);
INSERT INTO MeasDAG VALUES(170102,170103);
INSERT INTO CalcRef VALUES(170102,170101,3001,500.0,0.0,'a');
INSERT INTO CalcRef VALUES(170102,170103,13000,800.0,0.0,'b_variable_with_a_name_longer_than_31');
INSERT INTO MeasOpStd VALUES(170200,'Depth','GEN','B.MOPID.GEN.Custom.Depth',-1,-1,1,1,0,'1=1');
INSERT INTO MeasItemStd VALUES(170201,'Dist','GEN','GEN.Custom.Depth.Dist',1,0,3001,0,0.0,500.0,'1=1');
INSERT INTO MeasItemStd VALUES(170202,'Depth*','GEN','GEN.Custom.Depth.Depth',1,0,3001,0,0.0,500.0,'1=1');
INSERT INTO MeasResult VALUES(170200,170201,15,1,1);
INSERT INTO MeasResult VALUES(170200,170202,31,1,1);
INSERT INTO MeasDAG VALUES(170200,170201);
INSERT INTO MeasDAG VALUES(170200,170202);
INSERT INTO MeasOpStd VALUES(170300,'Spec','GEN','B.MOPID.GEN.Custom.Spec',-1,-1,65,65,0,'1=1;2=1;15=1');
INSERT INTO MeasItemStd VALUES(170301,'Auto','GEN','GEN.Custom.Spec.Auto',1,0,3001,0,0.0,500.0,'1=1');
INSERT INTO MeasResult VALUES(170300,170301,70,1,1);
INSERT INTO MeasDAG VALUES(170300,170301);
INSERT INTO MeasOpStd VALUES(170900,'Names','GEN','B.MOPID.GEN.Custom.Names',-1,-1,1,1,0,'1=1');
INSERT INTO MeasItemStd VALUES(170901,'Tip*','GEN','GEN.Custom.Names.Tip',1,0,3001,0,0.0,500.0,'1=1');
INSERT INTO MeasItemStd VALUES(170902,'Tip_1','GEN','GEN.Custom.Names.Tip1',1,0,3001,0,0.0,500.0,'1=1');
INSERT INTO MeasItemStd VALUES(170903,'Tip_abc','GEN','GEN.Custom.Names.TipAbc',1,0,3001,0,0.0,500.0,'1=1');
INSERT INTO MeasItemStd VALUES(170904,'A_B_','GEN','GEN.Custom.Names.AB',1,0,3001,0,0.0,500.0,'1=1');
INSERT INTO MeasResult VALUES(170900,170901,15,1,1);
INSERT INTO MeasResult VALUES(170900,170902,15,1,1);
INSERT INTO MeasResult VALUES(170900,170903,15,1,1);
INSERT INTO MeasResult VALUES(170900,170904,15,1,1);
INSERT INTO MeasDAG VALUES(170900,170901);
INSERT INTO MeasDAG VALUES(170900,170902);
INSERT INTO MeasDAG VALUES(170900,170903);
INSERT INTO MeasDAG VALUES(170900,170904);
-- "IMT" (170400): an intima-media op, whose copies also go to the IMT
-- report template.
INSERT INTO DAGNodeType VALUES(170400,30,'');
INSERT INTO DAGNodeType VALUES(170401,20,'');
INSERT INTO MeasDAG VALUES(2001,170400);
INSERT INTO MeasOpStd VALUES(170400,'IMT','GEN','B.MOPID.GEN.IMT.Wall',-1,-1,1,1,0,'1=1');
INSERT INTO MeasItemStd VALUES(170401,'IMT','GEN','GEN.Custom.IMT.Wall',1,0,3001,0,0.0,500.0,'1=1');
INSERT INTO MeasResult VALUES(170400,170401,15,1,1);
INSERT INTO MeasDAG VALUES(170400,170401);
