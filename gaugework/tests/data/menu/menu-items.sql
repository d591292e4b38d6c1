-- Rows of the soft-menu tests, added to the definition fixture
-- (measdef.sql):
-- * plain distance ops (B may change its method), the strain ratio
--   calculation, a strain op and a heart-rate op;
-- * a spectrum op of an abstract ruler family that may change its method
--   (parameter 22 = 0);
-- * a top study, a sub-study of it and a sub-sub-study, and a strain study;
-- * a pseudo op measuring for Dist A, and two with an IMT angle (parameter
--   14): a user-made one with angles of both sides, and one without angles;
-- * a CPP ellipse op, a shear-wave RAC study with its op, and an automatic
--   bladder study;
-- * 1003 plain distance ops for menus beyond the limit.
INSERT INTO DAGNodeType VALUES(171001,30,'');
INSERT INTO MeasOpStd VALUES(171001,'Dist A','GEN','B.MOPID.GEN.SoftMenu.DistA',-1,-1,1,1,0,'1=1');
INSERT INTO MeasDAG VALUES(2001,171001);
INSERT INTO DAGNodeType VALUES(171002,30,'');
INSERT INTO MeasOpStd VALUES(171002,'Dist B','GEN','B.MOPID.GEN.SoftMenu.DistB',-1,-1,1,1,1,'1=1');
INSERT INTO MeasDAG VALUES(2001,171002);
INSERT INTO DAGNodeType VALUES(171003,40,'');
INSERT INTO CalcOpStd VALUES(171003,'Strain Ratio','GEN','B.COPID.GEN.StrainRatioTrace',-1,-1,'1=1');
INSERT INTO MeasDAG VALUES(2001,171003);
INSERT INTO DAGNodeType VALUES(171004,30,'');
INSERT INTO MeasOpStd VALUES(171004,'Auto Trace','GEN','D.MOPID.GEN.SoftMenu.AutoTrace',-1,-1,65,65,1,'1=1;22=0');
INSERT INTO MeasDAG VALUES(2001,171004);
INSERT INTO DAGNodeType VALUES(171005,30,'');
INSERT INTO MeasOpStd VALUES(171005,'FHR','OB','OB.FHR',-1,-1,1,1,0,'1=1');
INSERT INTO MeasDAG VALUES(2001,171005);
INSERT INTO DAGNodeType VALUES(171006,30,'');
INSERT INTO MeasOpStd VALUES(171006,'Strain','GEN','B.MOPID.GEN.Strain',-1,-1,1,1,0,'1=1');
INSERT INTO MeasDAG VALUES(2001,171006);
INSERT INTO DAGNodeType VALUES(2970,10,'');
INSERT INTO MeasStudyStd VALUES(2970,-1,'Soft Top',0,0,0,-1,-1,0,'GEN.SoftMenu.Top','1=1');
INSERT INTO MeasDAG VALUES(1001,2970);
INSERT INTO Pack2StudyEdge VALUES(1001,2970,0);
INSERT INTO MeasDAG VALUES(2970,171001);
INSERT INTO DAGNodeType VALUES(2971,10,'');
INSERT INTO MeasStudyStd VALUES(2971,-1,'Soft Sub',0,0,0,-1,-1,0,'GEN.SoftMenu.Sub','1=1');
INSERT INTO MeasDAG VALUES(2970,2971);
INSERT INTO MeasDAG VALUES(2971,171002);
INSERT INTO DAGNodeType VALUES(2972,10,'');
INSERT INTO MeasStudyStd VALUES(2972,-1,'Soft Inner',0,0,0,-1,-1,0,'GEN.SoftMenu.Inner','1=1');
INSERT INTO MeasDAG VALUES(2971,2972);
INSERT INTO MeasDAG VALUES(2972,171001);
INSERT INTO DAGNodeType VALUES(2973,10,'');
INSERT INTO MeasStudyStd VALUES(2973,-1,'Strain Study',0,0,0,-1,-1,0,'SOPID.GEN.StrainRatio','1=1');
INSERT INTO MeasDAG VALUES(2970,2973);
INSERT INTO MeasDAG VALUES(2973,171006);
INSERT INTO DAGNodeType VALUES(171007,31,'');
INSERT INTO MeasPseudoOp VALUES(171007,'Dist A Copy','GEN','B.MOPID.GEN.SoftMenu.DistA.Copy',-1,171001,1,-1,0,'1=1');
INSERT INTO MeasDAG VALUES(2001,171007);
INSERT INTO DAGNodeType VALUES(171010,32,'');
INSERT INTO MeasPseudoOp VALUES(171010,'IMT Angle','GEN','B.MOPID.GEN.SoftMenu.IMTAngle',-1,171001,1,-1,0,'1=1;14=1');
INSERT INTO MeasDAG VALUES(2001,171010);
INSERT INTO IMTAngle VALUES(171010,2,0);
INSERT INTO IMTAngle VALUES(171010,5,0);
INSERT INTO IMTAngle VALUES(171010,1,1);
INSERT INTO DAGNodeType VALUES(171011,31,'');
INSERT INTO MeasPseudoOp VALUES(171011,'No Angle','GEN','B.MOPID.GEN.SoftMenu.NoAngle',-1,171001,1,-1,0,'1=1;14=1');
INSERT INTO MeasDAG VALUES(2001,171011);
INSERT INTO DAGNodeType VALUES(171008,30,'');
INSERT INTO MeasOpStd VALUES(171008,'CPP Ellipse','GEN','B.MOPID.GEN.CPP.Ellipse',-1,-1,5,5,0,'1=1');
INSERT INTO MeasDAG VALUES(2001,171008);
INSERT INTO DAGNodeType VALUES(171009,30,'');
INSERT INTO MeasOpStd VALUES(171009,'RAC Sag','GEN','B.MOPID.GEN.Elas.RAC.Sag',-1,-1,1,1,0,'1=1');
INSERT INTO DAGNodeType VALUES(2974,10,'');
INSERT INTO MeasStudyStd VALUES(2974,-1,'RAC Study',0,0,0,-1,-1,0,'SOPID.GEN.ElasRatio.RAC','1=1');
INSERT INTO MeasDAG VALUES(2970,2974);
INSERT INTO MeasDAG VALUES(2974,171009);
INSERT INTO DAGNodeType VALUES(2975,10,'');
INSERT INTO MeasStudyStd VALUES(2975,-1,'Bladder',0,0,0,-1,-1,0,'SOPID.URO.Auto.Bladder','1=1');
INSERT INTO MeasDAG VALUES(2970,2975);
INSERT INTO MeasDAG VALUES(2975,171002);
-- 1003 plain distance ops 172000 to 173002, for menus beyond the limit.
WITH RECURSIVE bulk(n) AS (SELECT 172000 UNION ALL SELECT n + 1 FROM bulk WHERE n < 173002)
INSERT INTO DAGNodeType SELECT n, 30, '' FROM bulk;
WITH RECURSIVE bulk(n) AS (SELECT 172000 UNION ALL SELECT n + 1 FROM bulk WHERE n < 173002)
INSERT INTO MeasOpStd SELECT n, 'Bulk ' || n, 'GEN', 'B.MOPID.GEN.SoftMenu.Bulk' || n, -1, -1, 1, 1, 0, '1=1' FROM bulk;
WITH RECURSIVE bulk(n) AS (SELECT 172000 UNION ALL SELECT n + 1 FROM bulk WHERE n < 173002)
INSERT INTO MeasDAG SELECT 2001, n FROM bulk;
