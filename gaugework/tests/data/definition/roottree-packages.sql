-- Rows of the control-tree tests, added to the definition fixture
-- (measdef.sql) and the step-controller rows (step-items.sql): the
-- packages of exam mode B.
-- * 1301 "Tree Cardiac" (application, region 2): study "Abdomen B" (2001)
--   for B images, "Abdomen M" (2002) for M images and "Tree D" (2303) for
--   D images; 2303 holds the distance op only;
-- * 1302 "Tree Vascular" (application, region 8): study "Tree Vessel B"
--   (2301) for B images, with the distance and cross ops and the automatic
--   next-item strategy, and "Abdomen M" (2002) for M images;
-- * 1303 "Tree General" (general region 1): study "Tree General B" (2302)
--   for B images, with the distance op;
-- * 1304 "Tree No Study" (application, region 3) offers no study at all.
-- Exam mode B lists 1301 (default), 1302 and 1304 as application packages
-- and 1303 as its general package; exam mode C lists 1399, which has no
-- definition.
INSERT INTO DAGNodeType VALUES(1301,2,'');
INSERT INTO DAGNodeType VALUES(1302,2,'');
INSERT INTO DAGNodeType VALUES(1303,2,'');
INSERT INTO DAGNodeType VALUES(1304,2,'');
INSERT INTO DAGNodeType VALUES(2301,10,'');
INSERT INTO DAGNodeType VALUES(2302,10,'');
INSERT INTO DAGNodeType VALUES(2303,10,'');
INSERT INTO MeasPackage VALUES(1301,'Tree Cardiac',0,2,'','');
INSERT INTO MeasPackage VALUES(1302,'Tree Vascular',0,8,'','');
INSERT INTO MeasPackage VALUES(1303,'Tree General',0,1,'','');
INSERT INTO MeasPackage VALUES(1304,'',0,3,'','');
INSERT INTO MeasStudyStd VALUES(2301,-1,'Tree Vessel B',0,0,8,-1,-1,0,'TREE.VesselB','1=8;5=3');
INSERT INTO MeasStudyStd VALUES(2302,-1,'Tree General B',0,0,1,-1,-1,0,'TREE.GeneralB','1=1');
INSERT INTO MeasStudyStd VALUES(2303,-1,'Tree D',0,0,2,-1,-1,0,'TREE.D','1=2');
INSERT INTO MeasDAG VALUES(-1,1301);
INSERT INTO MeasDAG VALUES(-1,1302);
INSERT INTO MeasDAG VALUES(-1,1303);
INSERT INTO MeasDAG VALUES(-1,1304);
INSERT INTO MeasDAG VALUES(1301,2001);
INSERT INTO MeasDAG VALUES(1301,2002);
INSERT INTO MeasDAG VALUES(1301,2303);
INSERT INTO MeasDAG VALUES(1302,2301);
INSERT INTO MeasDAG VALUES(1302,2002);
INSERT INTO MeasDAG VALUES(1303,2302);
INSERT INTO MeasDAG VALUES(2301,160100);
INSERT INTO MeasDAG VALUES(2301,160200);
INSERT INTO MeasDAG VALUES(2302,160100);
INSERT INTO MeasDAG VALUES(2303,160100);
INSERT INTO Pack2StudyEdge VALUES(1301,2001,0);
INSERT INTO Pack2StudyEdge VALUES(1301,2002,1);
INSERT INTO Pack2StudyEdge VALUES(1301,2303,3);
INSERT INTO Pack2StudyEdge VALUES(1302,2301,0);
INSERT INTO Pack2StudyEdge VALUES(1302,2002,1);
INSERT INTO Pack2StudyEdge VALUES(1303,2302,0);
INSERT INTO Pack2Exam VALUES(1301,1,1,'B0000000-0000-0000-0000-00000000000B');
INSERT INTO Pack2Exam VALUES(1302,0,1,'B0000000-0000-0000-0000-00000000000B');
INSERT INTO Pack2Exam VALUES(1304,0,1,'B0000000-0000-0000-0000-00000000000B');
INSERT INTO Pack2Exam VALUES(1303,1,0,'B0000000-0000-0000-0000-00000000000B');
INSERT INTO Pack2Exam VALUES(1399,1,1,'C0000000-0000-0000-0000-00000000000C');
