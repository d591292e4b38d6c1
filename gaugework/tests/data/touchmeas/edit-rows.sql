-- Rows of the measurement page editing tests, added to the definition
-- fixture and the touch rows (touch-items.sql):
-- * region packages: General (1) with the touch top study 3100, Abdomen
--   (9) with the plain study 3105 and Gynaecology (5) with 3103, each for
--   the B view;
-- * the user-defined study 10000020 of the fixture (the edited page) also
--   holds Len B and the standard sub-study 3101;
-- * a histogram op (in the plain study) and a standard LV study holding
--   Len A.
INSERT INTO DAGNodeType VALUES(1,1,'');
INSERT INTO MeasPackageStd VALUES(1,'General',0,1,'GEN.Pack','');
INSERT INTO MeasDAG VALUES(-1,1);
INSERT INTO MeasDAG VALUES(1,3100);
INSERT INTO Pack2StudyEdge VALUES(1,3100,0);
INSERT INTO DAGNodeType VALUES(9,1,'');
INSERT INTO MeasPackageStd VALUES(9,'Abdomen Region',0,9,'ABD.Pack','');
INSERT INTO MeasDAG VALUES(-1,9);
INSERT INTO MeasDAG VALUES(9,3105);
INSERT INTO Pack2StudyEdge VALUES(9,3105,0);
INSERT INTO DAGNodeType VALUES(5,1,'');
INSERT INTO MeasPackageStd VALUES(5,'Gynaecology Region',0,5,'GYN.Pack','');
INSERT INTO MeasDAG VALUES(-1,5);
INSERT INTO MeasDAG VALUES(5,3103);
INSERT INTO Pack2StudyEdge VALUES(5,3103,0);
INSERT INTO MeasDAG VALUES(10000020,181002);
INSERT INTO MeasDAG VALUES(10000020,3101);
INSERT INTO DAGNodeType VALUES(181020,30,'');
INSERT INTO MeasOpStd VALUES(181020,'Hist','GEN','B.MOPID.GEN.B.HistEllipse',-1,-1,1,1,0,'1=1');
INSERT INTO MeasDAG VALUES(3105,181020);
INSERT INTO DAGNodeType VALUES(3110,10,'');
INSERT INTO MeasStudyStd VALUES(3110,-1,'LV',0,0,0,-1,-1,0,'SOPID.CAR.LV2D','1=1;6=1');
INSERT INTO MeasDAG VALUES(10000020,3110);
INSERT INTO MeasDAG VALUES(3110,181001);
