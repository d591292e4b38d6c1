-- The quality-analysis measurements as the package's rulers serve them,
-- beside the definition graph fixture of the measurement package: the ops
-- carry the ids the vessel calculations and controllers recognise, under
-- the abdominal B study, each with the results its calculator reports.
-- Vessel distance: the line's end points (output 0), the largest, smallest
-- and mean vessel width (214, 215, 213) in micrometres, under the result
-- ids the QA export reads (132928, 132929, 132930).
INSERT INTO DAGNodeType VALUES(132923,30,'');
INSERT INTO MeasDAG VALUES(2001,132923);
INSERT INTO MeasOpStd VALUES(132923,'Distance','','MOPID.ABD.AurelMSCQA.Vessel.Distance.Auto',-1,-1,1,-1,0,'');
INSERT INTO DAGNodeType VALUES(1329230,20,'');
INSERT INTO MeasDAG VALUES(132923,1329230);
INSERT INTO MeasItemStd VALUES(1329230,'Line','','ABD.AurelMSCQA.Vessel.Distance.Line',0,0,13000,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132923,1329230,0,1,1);
INSERT INTO DAGNodeType VALUES(132928,20,'');
INSERT INTO MeasDAG VALUES(132923,132928);
INSERT INTO MeasItemStd VALUES(132928,'Max','','ABD.AurelMSCQA.Vessel.Distance.Max',0,0,3005,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132923,132928,214,1,1);
INSERT INTO DAGNodeType VALUES(132929,20,'');
INSERT INTO MeasDAG VALUES(132923,132929);
INSERT INTO MeasItemStd VALUES(132929,'Min','','ABD.AurelMSCQA.Vessel.Distance.Min',0,0,3005,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132923,132929,215,1,1);
INSERT INTO DAGNodeType VALUES(132930,20,'');
INSERT INTO MeasDAG VALUES(132923,132930);
INSERT INTO MeasItemStd VALUES(132930,'Mean','','ABD.AurelMSCQA.Vessel.Distance.Mean',0,0,3005,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132923,132930,213,1,1);
-- Vessel density in one region, drawn as an ellipse: the density (output 5)
-- in per cent.
INSERT INTO DAGNodeType VALUES(132925,30,'');
INSERT INTO MeasDAG VALUES(2001,132925);
INSERT INTO MeasOpStd VALUES(132925,'VD','','MOPID.ABD.AurelMSCQA.Vessel.Density',-1,-1,5,5,0,'');
INSERT INTO DAGNodeType VALUES(1329250,20,'');
INSERT INTO MeasDAG VALUES(132925,1329250);
INSERT INTO MeasItemStd VALUES(1329250,'VD','','ABD.AurelMSCQA.Vessel.Density.VD',0,0,14000,0,0.0,100.0,'');
INSERT INTO MeasResult VALUES(132925,1329250,5,1,1);
-- Vessel density ratio in nested regions: an ellipse and, inside it, the
-- one of half its area about the same centre. The ring's density (217) and
-- area (219), the core's density (221) and area (223), in per cent and
-- square millimetres, and the two ratios of the densities (220 ring by
-- core, 224 core by ring).
INSERT INTO DAGNodeType VALUES(132926,30,'');
INSERT INTO MeasDAG VALUES(2001,132926);
INSERT INTO MeasOpStd VALUES(132926,'VD Ratio-Fix','','MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Fix',-1,-1,5,5,0,'');
INSERT INTO DAGNodeType VALUES(132936,20,'');
INSERT INTO MeasDAG VALUES(132926,132936);
INSERT INTO MeasItemStd VALUES(132936,'p-VD','','ABD.AurelMSCQA.Vessel.Density.Ratio.Fix.PVD',0,0,14000,0,0.0,100.0,'');
INSERT INTO MeasResult VALUES(132926,132936,217,1,1);
INSERT INTO DAGNodeType VALUES(132937,20,'');
INSERT INTO MeasDAG VALUES(132926,132937);
INSERT INTO MeasItemStd VALUES(132937,'p-Area','','ABD.AurelMSCQA.Vessel.Density.Ratio.Fix.PArea',0,0,2003,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132926,132937,219,1,1);
INSERT INTO DAGNodeType VALUES(132938,20,'');
INSERT INTO MeasDAG VALUES(132926,132938);
INSERT INTO MeasItemStd VALUES(132938,'c-VD','','ABD.AurelMSCQA.Vessel.Density.Ratio.Fix.CVD',0,0,14000,0,0.0,100.0,'');
INSERT INTO MeasResult VALUES(132926,132938,221,1,1);
INSERT INTO DAGNodeType VALUES(132939,20,'');
INSERT INTO MeasDAG VALUES(132926,132939);
INSERT INTO MeasItemStd VALUES(132939,'c-Area','','ABD.AurelMSCQA.Vessel.Density.Ratio.Fix.CArea',0,0,2003,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132926,132939,223,1,1);
INSERT INTO DAGNodeType VALUES(132940,20,'');
INSERT INTO MeasDAG VALUES(132926,132940);
INSERT INTO MeasItemStd VALUES(132940,'VDR(p/c)','','ABD.AurelMSCQA.Vessel.Density.Ratio.Fix.PByC',0,0,13000,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132926,132940,220,1,1);
INSERT INTO DAGNodeType VALUES(132941,20,'');
INSERT INTO MeasDAG VALUES(132926,132941);
INSERT INTO MeasItemStd VALUES(132941,'VDR(c/p)','','ABD.AurelMSCQA.Vessel.Density.Ratio.Fix.CByP',0,0,13000,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132926,132941,224,1,1);
