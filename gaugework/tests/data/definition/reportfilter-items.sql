-- Definitions of the report data filter tests.
-- A general report: a top study over a routine study with a measurement
-- operation (two reported results) and a result item of its own, and a
-- custom study holding a calculated item.
INSERT INTO DAGNodeType VALUES(9690100,61,'');
INSERT INTO DAGNodeType VALUES(9690101,60,'');
INSERT INTO DAGNodeType VALUES(9690102,62,'');
INSERT INTO MeasDAG VALUES(-1,9690100);
INSERT INTO ReportStudyTop VALUES(9690100,1,'General report','RPT.RF.General','');
INSERT INTO ReportStudyStd VALUES(9690101,1,'Abdomen routine','RPT.RF.Abdomen','');
INSERT INTO ReportStudy VALUES(9690102,1,'My study','RPT.RF.Custom','');
INSERT INTO MeasDAG VALUES(9690100,9690101);
INSERT INTO MeasDAG VALUES(9690100,9690102);
INSERT INTO DAGNodeType VALUES(9690201,30,'');
INSERT INTO MeasOpStd VALUES(9690201,'Liver','ABD','RF.MOP.Liver',-1,-1,1,1,1,'1=1');
INSERT INTO MeasDAG VALUES(9690101,9690201);
INSERT INTO DAGNodeType VALUES(9690301,20,'');
INSERT INTO DAGNodeType VALUES(9690302,20,'');
INSERT INTO DAGNodeType VALUES(9690303,20,'');
INSERT INTO MeasItemStd VALUES(9690301,'Length','ABD','RF.Liver.Length',1,0,3001,0,0.0,100.0,'1=1');
INSERT INTO MeasItemStd VALUES(9690302,'Width','ABD','RF.Liver.Width',1,0,3001,0,0.0,100.0,'1=1');
INSERT INTO MeasItemStd VALUES(9690303,'Depth','ABD','RF.Depth',1,0,3001,0,0.0,100.0,'1=1');
INSERT INTO MeasResult VALUES(9690201,9690301,0,1,1);
INSERT INTO MeasResult VALUES(9690201,9690302,1,1,1);
INSERT INTO MeasDAG VALUES(9690101,9690303);
INSERT INTO DAGNodeType VALUES(9690304,22,'');
INSERT INTO CalcItemStd VALUES(9690304,'Half depth','RF.HalfDepth',1,0,3001,0,0.0,100.0,'d/2','1=1');
INSERT INTO CalcRef VALUES(9690304,9690303,3001,-1.0,0.0,'d');
INSERT INTO MeasDAG VALUES(9690102,9690304);
-- A strain elastography report study (from the strain list) with one
-- result, under a top study of its own.
INSERT INTO DAGNodeType VALUES(9690110,61,'');
INSERT INTO DAGNodeType VALUES(116325,60,'');
INSERT INTO MeasDAG VALUES(-1,9690110);
INSERT INTO ReportStudyTop VALUES(9690110,1,'Strain report','RPT.RF.StrainTop','');
INSERT INTO ReportStudyStd VALUES(116325,1,'Strain ratio','RPT.RF.Strain','');
INSERT INTO MeasDAG VALUES(9690110,116325);
INSERT INTO DAGNodeType VALUES(9690305,20,'');
INSERT INTO MeasItemStd VALUES(9690305,'Ratio','ELA','RF.Strain.Ratio',1,0,3001,0,0.0,100.0,'1=1');
INSERT INTO MeasDAG VALUES(116325,9690305);
-- Saved-result counts: obstetric items, a side item and a calculated item
-- whose variable is measured on both sides.
INSERT INTO DAGNodeType VALUES(9690401,20,'');
INSERT INTO DAGNodeType VALUES(9690402,22,'');
INSERT INTO DAGNodeType VALUES(9690403,22,'');
INSERT INTO DAGNodeType VALUES(9690404,22,'');
INSERT INTO DAGNodeType VALUES(9690405,20,'');
INSERT INTO DAGNodeType VALUES(9690406,20,'');
INSERT INTO MeasItemStd VALUES(9690401,'OB plain','OB','RF.OB.Plain',7,0,3001,0,0.0,100.0,'1=7;4=1');
INSERT INTO CalcItemStd VALUES(9690402,'Loop A','RF.OB.LoopA',7,0,3001,0,0.0,100.0,'b','1=7;4=1');
INSERT INTO CalcItemStd VALUES(9690403,'Loop B','RF.OB.LoopB',7,0,3001,0,0.0,100.0,'p','1=7;4=1');
INSERT INTO CalcRef VALUES(9690402,9690403,3001,-1.0,0.0,'b');
INSERT INTO CalcRef VALUES(9690403,9690401,3001,-1.0,0.0,'p');
INSERT INTO CalcItemStd VALUES(9690404,'Sided ratio','RF.OB.SidedRatio',7,0,3001,0,0.0,100.0,'s','1=7;4=1');
INSERT INTO CalcRef VALUES(9690404,9690405,3001,-1.0,0.0,'s');
INSERT INTO MeasItemStd VALUES(9690405,'OB sided','OB','RF.OB.Sided',7,0,3001,0,0.0,100.0,'1=7;2=1;4=1');
INSERT INTO MeasItemStd VALUES(9690406,'Gen sided','GEN','RF.Gen.Sided',1,0,3001,0,0.0,100.0,'1=1;2=1');
