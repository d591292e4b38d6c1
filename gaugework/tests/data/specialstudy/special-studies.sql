-- Studies for the study factory's choice of class (above the step items):
-- one measured in cycles (op order 3), the volume-flow study and a custom
-- study made from it.
INSERT INTO DAGNodeType VALUES(163901,10,'');
INSERT INTO DAGNodeType VALUES(163902,10,'');
INSERT INTO DAGNodeType VALUES(163903,12,'');
INSERT INTO MeasStudyStd VALUES(163901,3,'Cycles B',0,0,0,-1,-1,0,'SOPID.GEN.Cycles','');
INSERT INTO MeasStudyStd VALUES(163902,-1,'Volume Flow',0,0,0,-1,-1,0,'SOPID.GEN.Volume.Flow','');
INSERT INTO MeasStudy VALUES(163903,-1,'My Volume Flow',0,0,0,163902,-1,0,'SOPID.GEN.My.Volume.Flow','');
INSERT INTO MeasDAG VALUES(1001,163901);
INSERT INTO MeasDAG VALUES(1001,163902);
INSERT INTO MeasDAG VALUES(1001,163903);
-- The two halves of a strain ratio, measured by separate controllers of one
-- cycle of a series study (in the menu of the cycles study).
INSERT INTO DAGNodeType VALUES(163921,30,'');
INSERT INTO DAGNodeType VALUES(163922,30,'');
INSERT INTO MeasOpStd VALUES(163921,'Strain Ratio A','GEN','B.MOPID.GEN.StrainRatio.A',-1,-1,143,143,0,'1=1');
INSERT INTO MeasOpStd VALUES(163922,'Strain Ratio B','GEN','B.MOPID.GEN.StrainRatio.B',-1,-1,143,143,0,'1=1');
INSERT INTO MeasDAG VALUES(163901,163921);
INSERT INTO MeasDAG VALUES(163901,163922);
