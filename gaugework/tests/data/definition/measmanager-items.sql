-- Rows of the measurement-manager tests, added to the control-tree rows
-- (roottree-packages.sql): a sub study "Manager Sub" (2391) below the
-- study "Tree Vessel B" (2301) of package 1302, holding the distance op.
INSERT INTO DAGNodeType VALUES(2391,10,'');
INSERT INTO MeasStudyStd VALUES(2391,-1,'Manager Sub',0,0,8,-1,-1,0,'MGR.Sub','1=8');
INSERT INTO MeasDAG VALUES(2301,2391);
INSERT INTO MeasDAG VALUES(2391,160100);
