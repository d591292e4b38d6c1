-- The manual distance the curve chart hands the quality-analysis processor,
-- beside the vessel rulers' rows: the op under the abdominal B study with a
-- distance line as its ruler, and its one result (the chart's distance,
-- output 15) in micrometres.
INSERT INTO DAGNodeType VALUES(132924,30,'');
INSERT INTO MeasDAG VALUES(2001,132924);
INSERT INTO MeasOpStd VALUES(132924,'Distance','','MOPID.ABD.AurelMSCQA.Vessel.Distance.Manual',-1,-1,1,-1,0,'');
INSERT INTO DAGNodeType VALUES(132932,20,'');
INSERT INTO MeasDAG VALUES(132924,132932);
INSERT INTO MeasItemStd VALUES(132932,'Dist','','ABD.AurelMSCQA.Vessel.Distance.Manual.Dist',0,0,3005,0,0.0,100000.0,'');
INSERT INTO MeasResult VALUES(132924,132932,15,1,1);
