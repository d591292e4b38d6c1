-- Rows the platform tests add beside the definition graph fixture: a
-- study whose two ops run on different views (ruler 18 on spectrum views,
-- ruler 1 on 2-D views), ops of a veterinary OB region and of none, a
-- colour-pixel copy op and an automatic Zuvavir trace op by their unique
-- names, and an application package list for exam A: 1201, 1202, 1203
-- (1202 the default) and one general package 1204.
INSERT INTO DAGNodeType VALUES(2101,10,'');
INSERT INTO MeasDAG VALUES(1001,2101);
INSERT INTO Pack2StudyEdge VALUES(1001,2101,0);
INSERT INTO MeasStudyStd VALUES(2101,-1,'Mixed',0,0,0,-1,-1,0,'PLT.Mixed','');
INSERT INTO DAGNodeType VALUES(3101,30,'');
INSERT INTO MeasDAG VALUES(2101,3101);
INSERT INTO MeasOpStd VALUES(3101,'Vel','PLT','PLT.MOP.Vel',-1,-1,18,-1,0,'');
INSERT INTO DAGNodeType VALUES(3102,30,'');
INSERT INTO MeasDAG VALUES(2101,3102);
INSERT INTO MeasOpStd VALUES(3102,'Dist','PLT','PLT.MOP.Dist',-1,-1,1,-1,0,'');
INSERT INTO DAGNodeType VALUES(3103,30,'');
INSERT INTO MeasDAG VALUES(2001,3103);
INSERT INTO MeasOpStd VALUES(3103,'Canine CRL','PLT','PLT.MOP.VetCRL',-1,-1,1,-1,0,'1=12');
INSERT INTO DAGNodeType VALUES(3104,30,'');
INSERT INTO MeasDAG VALUES(2001,3104);
INSERT INTO MeasOpStd VALUES(3104,'Copy','PLT','B.MOPID.GEN.CPP.Copy',-1,-1,1,-1,0,'');
INSERT INTO DAGNodeType VALUES(3105,30,'');
INSERT INTO MeasDAG VALUES(2001,3105);
INSERT INTO MeasOpStd VALUES(3105,'Auto','PLT','D.MOPID.GEN.D.Trace.Auto',-1,-1,18,-1,0,'');
INSERT INTO DAGNodeType VALUES(1201,2,'');
INSERT INTO DAGNodeType VALUES(1202,2,'');
INSERT INTO DAGNodeType VALUES(1203,2,'');
INSERT INTO DAGNodeType VALUES(1204,2,'');
INSERT INTO MeasDAG VALUES(-1,1201);
INSERT INTO MeasDAG VALUES(-1,1202);
INSERT INTO MeasDAG VALUES(-1,1203);
INSERT INTO MeasDAG VALUES(-1,1204);
INSERT INTO MeasPackage VALUES(1201,'Cardiac A',0,2,'','');
INSERT INTO MeasPackage VALUES(1202,'Vascular A',0,8,'','');
INSERT INTO MeasPackage VALUES(1203,'Small parts A',0,3,'','');
INSERT INTO MeasPackage VALUES(1204,'General A',0,1,'','');
INSERT INTO Pack2Exam VALUES(1201,0,1,'A0000000-0000-0000-0000-00000000000A');
INSERT INTO Pack2Exam VALUES(1202,1,1,'A0000000-0000-0000-0000-00000000000A');
INSERT INTO Pack2Exam VALUES(1204,1,0,'A0000000-0000-0000-0000-00000000000A');
INSERT INTO Pack2Exam VALUES(1203,0,1,'A0000000-0000-0000-0000-00000000000A');
-- An op captioned "RAP" on a spectrum ruler: offered on every view.
INSERT INTO DAGNodeType VALUES(3106,30,'');
INSERT INTO MeasDAG VALUES(2001,3106);
INSERT INTO MeasOpStd VALUES(3106,'RAP','PLT','PLT.MOP.RAP',-1,-1,18,-1,0,'');
