-- The quality-analysis measurements as the package's rulers serve them,
-- beside the definition graph fixture of the measurement package: the ops
-- carry the ids the vessel calculations and controllers recognise, under
-- the abdominal B study, each with the results its calculator reports.
-- Vessel distance: the line's end points (output 0), the largest, smallest
-- and mean vessel width (214, 215, 213) in micrometres.
INSERT INTO DAGNodeType VALUES(132923,30,'');
INSERT INTO MeasDAG VALUES(2001,132923);
INSERT INTO MeasOpStd VALUES(132923,'Distance','','MOPID.ABD.AurelMSCQA.Vessel.Distance.Auto',-1,-1,1,-1,0,'');
INSERT INTO DAGNodeType VALUES(1329230,20,'');
INSERT INTO MeasDAG VALUES(132923,1329230);
INSERT INTO MeasItemStd VALUES(1329230,'Line','','ABD.AurelMSCQA.Vessel.Distance.Line',0,0,13000,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132923,1329230,0,1,1);
INSERT INTO DAGNodeType VALUES(1329231,20,'');
INSERT INTO MeasDAG VALUES(132923,1329231);
INSERT INTO MeasItemStd VALUES(1329231,'Max','','ABD.AurelMSCQA.Vessel.Distance.Max',0,0,3005,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132923,1329231,214,1,1);
INSERT INTO DAGNodeType VALUES(1329232,20,'');
INSERT INTO MeasDAG VALUES(132923,1329232);
INSERT INTO MeasItemStd VALUES(1329232,'Min','','ABD.AurelMSCQA.Vessel.Distance.Min',0,0,3005,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132923,1329232,215,1,1);
INSERT INTO DAGNodeType VALUES(1329233,20,'');
INSERT INTO MeasDAG VALUES(132923,1329233);
INSERT INTO MeasItemStd VALUES(1329233,'Mean','','ABD.AurelMSCQA.Vessel.Distance.Mean',0,0,3005,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132923,1329233,213,1,1);
-- Vessel density in one region, drawn as an ellipse: the density (output 5)
-- in per cent.
INSERT INTO DAGNodeType VALUES(132925,30,'');
INSERT INTO MeasDAG VALUES(2001,132925);
INSERT INTO MeasOpStd VALUES(132925,'VD','','MOPID.ABD.AurelMSCQA.Vessel.Density',-1,-1,5,5,0,'');
INSERT INTO DAGNodeType VALUES(1329250,20,'');
INSERT INTO MeasDAG VALUES(132925,1329250);
INSERT INTO MeasItemStd VALUES(1329250,'VD','','ABD.AurelMSCQA.Vessel.Density.VD',0,0,14000,0,0.0,100.0,'');
INSERT INTO MeasResult VALUES(132925,1329250,5,1,1);
