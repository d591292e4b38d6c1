-- Definition rows of the report organisation tests. Items with the marks
-- the side and position predicates read (parameter 2 = 1: measured on the
-- left and the right; parameter 22: the position set, 22 = Prox\Mid\Dist;
-- parameter 4: a fetal item), standard report studies with their own marks,
-- custom report studies made of those items, and operations with marks.
INSERT INTO DAGNodeType VALUES(9600,20,'');
INSERT INTO DAGNodeType VALUES(9601,20,'');
INSERT INTO DAGNodeType VALUES(9602,20,'');
INSERT INTO DAGNodeType VALUES(9603,20,'');
INSERT INTO DAGNodeType VALUES(9604,20,'');
INSERT INTO DAGNodeType VALUES(9605,20,'');
INSERT INTO MeasItemStd VALUES(9600,'Side Len','','ORG.SideLen',1,0,3001,0,0.0,100.0,'2=1');
INSERT INTO MeasItemStd VALUES(9601,'Pos Len','','ORG.PosLen',1,0,3001,0,0.0,100.0,'22=22');
INSERT INTO MeasItemStd VALUES(9602,'Side Pos Len','','ORG.SidePosLen',1,0,3001,0,0.0,100.0,'2=1;22=22');
INSERT INTO MeasItemStd VALUES(9603,'Mother','','ORG.Mother',7,0,3001,0,0.0,100.0,'');
INSERT INTO MeasItemStd VALUES(9604,'Fetal','','ORG.Fetal',7,0,3001,0,0.0,100.0,'4=1');
INSERT INTO MeasItemStd VALUES(9605,'Pos Not Side','','ORG.PosNotSide',1,0,3001,0,0.0,100.0,'2=0;22=22');

INSERT INTO DAGNodeType VALUES(9690,61,'');
INSERT INTO MeasDAG VALUES(-1,9690);
INSERT INTO ReportStudyTop VALUES(9690,1,'Organise','RPT.ORG','');
INSERT INTO DAGNodeType VALUES(9700,60,'');
INSERT INTO DAGNodeType VALUES(9701,60,'');
INSERT INTO DAGNodeType VALUES(9702,60,'');
INSERT INTO DAGNodeType VALUES(9703,60,'');
INSERT INTO DAGNodeType VALUES(9704,60,'');
INSERT INTO ReportStudyStd VALUES(9700,1,'Sides','RPT.ORG.Sides','2=1');
INSERT INTO ReportStudyStd VALUES(9701,1,'Sides Pos','RPT.ORG.SidesPos','2=1;22=22');
INSERT INTO ReportStudyStd VALUES(9702,1,'Positions','RPT.ORG.Positions','22=22');
INSERT INTO ReportStudyStd VALUES(9703,1,'Routine','RPT.ORG.Routine','');
INSERT INTO ReportStudyStd VALUES(9704,1,'Side No Set','RPT.ORG.SideNoSet','2=1;22=-1');
INSERT INTO MeasDAG VALUES(9690,9700);
INSERT INTO MeasDAG VALUES(9690,9701);
INSERT INTO MeasDAG VALUES(9690,9702);
INSERT INTO MeasDAG VALUES(9690,9703);
INSERT INTO MeasDAG VALUES(9690,9704);
INSERT INTO MeasDAG VALUES(9700,9600);
INSERT INTO MeasDAG VALUES(9701,9602);
INSERT INTO MeasDAG VALUES(9702,9601);
INSERT INTO MeasDAG VALUES(9703,9603);
INSERT INTO MeasDAG VALUES(9703,9604);

-- Custom report studies: only side items, a side item with a
-- position-only item, only side-and-position items, only position items
-- without side, a nested study, and no result item at all.
INSERT INTO DAGNodeType VALUES(9800,62,'');
INSERT INTO DAGNodeType VALUES(9801,62,'');
INSERT INTO DAGNodeType VALUES(9802,62,'');
INSERT INTO DAGNodeType VALUES(9803,62,'');
INSERT INTO DAGNodeType VALUES(9804,62,'');
INSERT INTO DAGNodeType VALUES(9805,62,'');
INSERT INTO ReportStudy VALUES(9800,1,'Custom Sides','','');
INSERT INTO ReportStudy VALUES(9801,1,'Custom Mixed','','');
INSERT INTO ReportStudy VALUES(9802,1,'Custom Sides Pos','','');
INSERT INTO ReportStudy VALUES(9803,1,'Custom Positions','','');
INSERT INTO ReportStudy VALUES(9804,1,'Custom Nested','','');
INSERT INTO ReportStudy VALUES(9805,1,'Custom Empty','','');
INSERT INTO MeasDAG VALUES(-1,9800);
INSERT INTO MeasDAG VALUES(-1,9801);
INSERT INTO MeasDAG VALUES(-1,9802);
INSERT INTO MeasDAG VALUES(-1,9803);
INSERT INTO MeasDAG VALUES(-1,9804);
INSERT INTO MeasDAG VALUES(-1,9805);
INSERT INTO MeasDAG VALUES(9800,9600);
INSERT INTO MeasDAG VALUES(9801,9600);
INSERT INTO MeasDAG VALUES(9801,9601);
INSERT INTO MeasDAG VALUES(9802,9602);
INSERT INTO MeasDAG VALUES(9803,9605);
INSERT INTO MeasDAG VALUES(9804,9600);
INSERT INTO MeasDAG VALUES(9804,9703);

-- Operations with marks: on both sides, at positions, on both sides at
-- positions, and without marks.
INSERT INTO DAGNodeType VALUES(9900,30,'');
INSERT INTO DAGNodeType VALUES(9901,30,'');
INSERT INTO DAGNodeType VALUES(9902,30,'');
INSERT INTO DAGNodeType VALUES(9903,30,'');
INSERT INTO MeasDAG VALUES(-1,9900);
INSERT INTO MeasDAG VALUES(-1,9901);
INSERT INTO MeasDAG VALUES(-1,9902);
INSERT INTO MeasDAG VALUES(-1,9903);
INSERT INTO MeasOpStd VALUES(9900,'Op Sides','','MOPID.ORG.Sides',-1,-1,1,1,1,'2=1');
INSERT INTO MeasOpStd VALUES(9901,'Op Positions','','MOPID.ORG.Positions',-1,-1,1,1,1,'22=22');
INSERT INTO MeasOpStd VALUES(9902,'Op Sides Pos','','MOPID.ORG.SidesPos',-1,-1,1,1,1,'2=1;22=7');
INSERT INTO MeasOpStd VALUES(9903,'Op Plain','','MOPID.ORG.Plain',-1,-1,1,1,1,'');

-- A breast mass report study measured on both sides, with the item that
-- stores the mass's clock position.
INSERT INTO DAGNodeType VALUES(9730,60,'');
INSERT INTO DAGNodeType VALUES(9731,20,'');
INSERT INTO ReportStudyStd VALUES(9730,1,'Mass3','RPT.SML.Breast.Mass.3','2=1');
INSERT INTO MeasItemStd VALUES(9731,'Position','','SML.Breast.Mass.3.Position',1,0,13000,0,0.0,12.0,'2=1');
INSERT INTO MeasDAG VALUES(9690,9730);
INSERT INTO MeasDAG VALUES(9730,9731);
