-- The quality-analysis measurements the vessel function panel starts and
-- recognises, beside the definition graph fixture of the measurement
-- package: a package with one study holding the vessel and density ops, and
-- the free-ratio study with its two ROI ops (the ids the package's
-- notifications carry).
INSERT INTO DAGNodeType VALUES(1300,1,'');
INSERT INTO MeasDAG VALUES(-1,1300);
INSERT INTO MeasPackageStd VALUES(1300,'AurelMSCQA',0,0,'QA','');
INSERT INTO DAGNodeType VALUES(1301,10,'');
INSERT INTO MeasDAG VALUES(1300,1301);
INSERT INTO Pack2StudyEdge VALUES(1300,1301,0);
INSERT INTO MeasStudyStd VALUES(1301,-1,'Vessel',-1,0,0,-1,0,0,'SOPID.ABD.AurelMSCQA.Vessel','');
INSERT INTO DAGNodeType VALUES(13010,30,'');
INSERT INTO MeasDAG VALUES(1301,13010);
INSERT INTO MeasOpStd VALUES(13010,'Auto','','MOPID.ABD.AurelMSCQA.Vessel.Distance.Auto',-1,-1,1,-1,0,'');
INSERT INTO DAGNodeType VALUES(132923,20,'');
INSERT INTO MeasDAG VALUES(13010,132923);
INSERT INTO MeasItemStd VALUES(132923,'Distance','','ABD.AurelMSCQA.Vessel.Distance.Auto',0,0,3001,0,0.0,100.0,'');
INSERT INTO MeasResult VALUES(13010,132923,0,1,1);
INSERT INTO DAGNodeType VALUES(132925,30,'');
INSERT INTO MeasDAG VALUES(1301,132925);
INSERT INTO MeasOpStd VALUES(132925,'VD','','MOPID.ABD.AurelMSCQA.Vessel.Density',-1,-1,188,-1,0,'');
INSERT INTO DAGNodeType VALUES(132926,30,'');
INSERT INTO MeasDAG VALUES(1301,132926);
INSERT INTO MeasOpStd VALUES(132926,'VD Ratio-Fix','','MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Fix',-1,-1,188,-1,0,'');
INSERT INTO DAGNodeType VALUES(132927,30,'');
INSERT INTO MeasDAG VALUES(1301,132927);
INSERT INTO MeasOpStd VALUES(132927,'VD Ratio-Shell','','MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Shell',-1,-1,188,-1,0,'');
INSERT INTO DAGNodeType VALUES(1302,10,'');
INSERT INTO MeasDAG VALUES(1300,1302);
INSERT INTO Pack2StudyEdge VALUES(1300,1302,0);
INSERT INTO MeasStudyStd VALUES(1302,-1,'VD Ratio-Free',-1,0,0,-1,0,0,'SOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free','');
INSERT INTO DAGNodeType VALUES(132921,30,'');
INSERT INTO MeasDAG VALUES(1302,132921);
INSERT INTO MeasOpStd VALUES(132921,'ROI 1','','MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free.roi1',-1,-1,188,-1,0,'');
INSERT INTO DAGNodeType VALUES(132922,30,'');
INSERT INTO MeasDAG VALUES(1302,132922);
INSERT INTO MeasOpStd VALUES(132922,'ROI 2','','MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free.roi2',-1,-1,188,-1,0,'');
