-- Rows of the study removal tests, added to the definition fixture
-- (measdef.sql) and the step-controller rows (step-items.sql):
-- * a left-ventricle study (169000) whose sub ops carry the facade's LV
--   names: RVIDd and IVSTd with a result of output type 0, LVPWd (the last
--   of its group) with a result of output type 15, and a plain distance op
--   between them;
-- * a spectrum-mark op (ruler 65) measured from an automatic trace, and a
--   distance op of ruler 1 that is no spectrum mark.
INSERT INTO DAGNodeType VALUES(169000,10,'');
INSERT INTO MeasStudyStd VALUES(169000,-1,'LV Remove',0,0,0,-1,-1,0,'CAR.Remove.LV','1=2;5=3');
INSERT INTO MeasDAG VALUES(1001,169000);
INSERT INTO DAGNodeType VALUES(169001,30,'');
INSERT INTO MeasOpStd VALUES(169001,'RVIDd','CAR','MOPID.CAR.RVIDd',-1,-1,1,1,0,'1=2');
INSERT INTO DAGNodeType VALUES(169011,20,'');
INSERT INTO MeasItemStd VALUES(169011,'RVIDd','CAR','CAR.Remove.RVIDd',2,0,3001,0,0.0,20.0,'1=2');
INSERT INTO MeasResult VALUES(169001,169011,0,1,1);
INSERT INTO MeasDAG VALUES(169001,169011);
INSERT INTO MeasDAG VALUES(169000,169001);
INSERT INTO DAGNodeType VALUES(169002,30,'');
INSERT INTO MeasOpStd VALUES(169002,'IVSTd','CAR','MOPID.CAR.IVSTd',-1,-1,1,1,0,'1=2');
INSERT INTO DAGNodeType VALUES(169012,20,'');
INSERT INTO MeasItemStd VALUES(169012,'IVSTd','CAR','CAR.Remove.IVSTd',2,0,3001,0,0.0,20.0,'1=2');
INSERT INTO MeasResult VALUES(169002,169012,0,1,1);
INSERT INTO MeasDAG VALUES(169002,169012);
INSERT INTO MeasDAG VALUES(169000,169002);
INSERT INTO MeasDAG VALUES(169000,160100);
INSERT INTO DAGNodeType VALUES(169003,30,'');
INSERT INTO MeasOpStd VALUES(169003,'LVPWd','CAR','MOPID.CAR.LVPWd',-1,-1,1,1,0,'1=2');
INSERT INTO DAGNodeType VALUES(169013,20,'');
INSERT INTO MeasItemStd VALUES(169013,'LVPWd','CAR','CAR.Remove.LVPWd',2,0,3001,0,0.0,20.0,'1=2');
INSERT INTO MeasResult VALUES(169003,169013,15,1,1);
INSERT INTO MeasDAG VALUES(169003,169013);
INSERT INTO MeasDAG VALUES(169000,169003);
INSERT INTO DAGNodeType VALUES(169100,30,'');
INSERT INTO MeasOpStd VALUES(169100,'Mark','GEN','D.MOPID.GEN.Remove.Mark',-1,-1,65,65,0,'1=1');
INSERT INTO DAGNodeType VALUES(169101,20,'');
INSERT INTO MeasItemStd VALUES(169101,'Vel','GEN','GEN.Remove.Mark.Vel',1,0,5001,0,-1000.0,1000.0,'1=1');
INSERT INTO MeasResult VALUES(169100,169101,15,1,1);
INSERT INTO MeasDAG VALUES(169100,169101);
INSERT INTO MeasDAG VALUES(2001,169100);
