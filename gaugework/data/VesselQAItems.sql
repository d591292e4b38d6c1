-- The vessel quality analysis of the super-resolution contrast program: a
-- package of the abdominal region (9) whose B-mode study holds the vessel
-- distance (automatic and manual), the vessel density and the two
-- vessel-density ratios, and the free-ratio study of two regions (132920).
-- The ids are those the quality-analysis controllers, the function panel and
-- the export know; each result item carries the ruler output its
-- calculator reports and its unit (3005 micrometres, 14000 per cent, 2003
-- square millimetres, 13000 a plain number).
INSERT INTO DAGNodeType VALUES(132900,1,'');
INSERT INTO MeasDAG VALUES(-1,132900);
INSERT INTO MeasPackageStd VALUES(132900,'AurelMSCQA',0,9,'ABD.AurelMSCQA','');
INSERT INTO DAGNodeType VALUES(132901,10,'');
INSERT INTO MeasDAG VALUES(132900,132901);
INSERT INTO Pack2StudyEdge VALUES(132900,132901,0);
INSERT INTO MeasStudyStd VALUES(132901,-1,'Vessel',0,0,9,-1,-1,0,'SOPID.ABD.AurelMSCQA.Vessel','');

-- Vessel distance, drawn as a line: the line's end points (output 0, four
-- integers the controller reads its region from), then the largest,
-- smallest and mean vessel width (214, 215, 213).
INSERT INTO DAGNodeType VALUES(132923,30,'');
INSERT INTO MeasDAG VALUES(132901,132923);
INSERT INTO MeasOpStd VALUES(132923,'Distance','','MOPID.ABD.AurelMSCQA.Vessel.Distance.Auto',-1,-1,1,1,0,'1=9');
INSERT INTO DAGNodeType VALUES(1329231,20,'');
INSERT INTO MeasDAG VALUES(132923,1329231);
INSERT INTO MeasItemStd VALUES(1329231,'Line','','ABD.AurelMSCQA.Vessel.Distance.Line',9,0,13000,0,-100000.0,100000.0,'');
INSERT INTO MeasResult VALUES(132923,1329231,0,0,0);
INSERT INTO DAGNodeType VALUES(132928,20,'');
INSERT INTO MeasDAG VALUES(132923,132928);
INSERT INTO MeasItemStd VALUES(132928,'max_diam','','ABD.AurelMSCQA.Vessel.Distance.Max',9,0,3005,0,0.0,9999000.0,'');
INSERT INTO MeasResult VALUES(132923,132928,214,1,1);
INSERT INTO DAGNodeType VALUES(132929,20,'');
INSERT INTO MeasDAG VALUES(132923,132929);
INSERT INTO MeasItemStd VALUES(132929,'min_diam','','ABD.AurelMSCQA.Vessel.Distance.Min',9,0,3005,0,0.0,9999000.0,'');
INSERT INTO MeasResult VALUES(132923,132929,215,1,1);
INSERT INTO DAGNodeType VALUES(132930,20,'');
INSERT INTO MeasDAG VALUES(132923,132930);
INSERT INTO MeasItemStd VALUES(132930,'ave_diam','','ABD.AurelMSCQA.Vessel.Distance.Mean',9,0,3005,0,0.0,9999000.0,'');
INSERT INTO MeasResult VALUES(132923,132930,213,1,1);

-- The manual distance the curve chart hands over: the line's length (15).
INSERT INTO DAGNodeType VALUES(132924,30,'');
INSERT INTO MeasDAG VALUES(132901,132924);
INSERT INTO MeasOpStd VALUES(132924,'Distance','','MOPID.ABD.AurelMSCQA.Vessel.Distance.Manual',-1,-1,1,1,0,'1=9');
INSERT INTO DAGNodeType VALUES(132932,20,'');
INSERT INTO MeasDAG VALUES(132924,132932);
INSERT INTO MeasItemStd VALUES(132932,'Dist','','ABD.AurelMSCQA.Vessel.Distance.Manual.Dist',9,0,3005,0,0.0,9999000.0,'');
INSERT INTO MeasResult VALUES(132924,132932,15,1,1);

-- Vessel density in one region (an ellipse unless the user chooses another
-- shape): the density (5) and the region's area (10).
INSERT INTO DAGNodeType VALUES(132925,30,'');
INSERT INTO MeasDAG VALUES(132901,132925);
INSERT INTO MeasOpStd VALUES(132925,'VD','','MOPID.ABD.AurelMSCQA.Vessel.Density',-1,-1,5,5,0,'1=9');
INSERT INTO DAGNodeType VALUES(132933,20,'');
INSERT INTO MeasDAG VALUES(132925,132933);
INSERT INTO MeasItemStd VALUES(132933,'VD','','ABD.AurelMSCQA.Vessel.Density.VD',9,0,14000,0,0.0,100.0,'');
INSERT INTO MeasResult VALUES(132925,132933,5,1,1);
INSERT INTO DAGNodeType VALUES(132934,20,'');
INSERT INTO MeasDAG VALUES(132925,132934);
INSERT INTO MeasItemStd VALUES(132934,'Area','','ABD.AurelMSCQA.Vessel.Density.Area',9,0,2003,0,0.0,99999.0,'');
INSERT INTO MeasResult VALUES(132925,132934,10,1,1);

-- The two ratios of an outer and an inner region: the ring's density (217)
-- and area (219), the core's density (221) and area (223), and the ratios
-- of the densities (220 ring by core, 224 core by ring). The fixed ratio
-- and the shell ratio share the result items.
INSERT INTO DAGNodeType VALUES(132926,30,'');
INSERT INTO MeasDAG VALUES(132901,132926);
INSERT INTO MeasOpStd VALUES(132926,'VD Ratio-Fix','','MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Fix',-1,-1,5,5,0,'1=9');
INSERT INTO DAGNodeType VALUES(132936,20,'');
INSERT INTO MeasDAG VALUES(132926,132936);
INSERT INTO MeasItemStd VALUES(132936,'p-VD','','ABD.AurelMSCQA.Vessel.Density.Ratio.PVD',9,0,14000,0,0.0,100.0,'');
INSERT INTO MeasResult VALUES(132926,132936,217,1,1);
INSERT INTO DAGNodeType VALUES(132937,20,'');
INSERT INTO MeasDAG VALUES(132926,132937);
INSERT INTO MeasItemStd VALUES(132937,'Area','','ABD.AurelMSCQA.Vessel.Density.Ratio.PArea',9,0,2003,0,0.0,99999.0,'');
INSERT INTO MeasResult VALUES(132926,132937,219,1,1);
INSERT INTO DAGNodeType VALUES(132938,20,'');
INSERT INTO MeasDAG VALUES(132926,132938);
INSERT INTO MeasItemStd VALUES(132938,'c-VD','','ABD.AurelMSCQA.Vessel.Density.Ratio.CVD',9,0,14000,0,0.0,100.0,'');
INSERT INTO MeasResult VALUES(132926,132938,221,1,1);
INSERT INTO DAGNodeType VALUES(132939,20,'');
INSERT INTO MeasDAG VALUES(132926,132939);
INSERT INTO MeasItemStd VALUES(132939,'Area','','ABD.AurelMSCQA.Vessel.Density.Ratio.CArea',9,0,2003,0,0.0,99999.0,'');
INSERT INTO MeasResult VALUES(132926,132939,223,1,1);
INSERT INTO DAGNodeType VALUES(132940,20,'');
INSERT INTO MeasDAG VALUES(132926,132940);
INSERT INTO MeasItemStd VALUES(132940,'VDR(p/c)','','ABD.AurelMSCQA.Vessel.Density.Ratio.PByC',9,0,13000,0,-100000.0,100000.0,'');
INSERT INTO MeasResult VALUES(132926,132940,220,1,1);
INSERT INTO DAGNodeType VALUES(132941,20,'');
INSERT INTO MeasDAG VALUES(132926,132941);
INSERT INTO MeasItemStd VALUES(132941,'VDR(c/p)','','ABD.AurelMSCQA.Vessel.Density.Ratio.CByP',9,0,13000,0,-100000.0,100000.0,'');
INSERT INTO MeasResult VALUES(132926,132941,224,1,1);
INSERT INTO DAGNodeType VALUES(132927,30,'');
INSERT INTO MeasDAG VALUES(132901,132927);
INSERT INTO MeasOpStd VALUES(132927,'VD Ratio-Shell','','MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Shell',-1,-1,5,5,0,'1=9');
INSERT INTO MeasDAG VALUES(132927,132936);
INSERT INTO MeasResult VALUES(132927,132936,217,1,1);
INSERT INTO MeasDAG VALUES(132927,132937);
INSERT INTO MeasResult VALUES(132927,132937,219,1,1);
INSERT INTO MeasDAG VALUES(132927,132938);
INSERT INTO MeasResult VALUES(132927,132938,221,1,1);
INSERT INTO MeasDAG VALUES(132927,132939);
INSERT INTO MeasResult VALUES(132927,132939,223,1,1);
INSERT INTO MeasDAG VALUES(132927,132940);
INSERT INTO MeasResult VALUES(132927,132940,220,1,1);
INSERT INTO MeasDAG VALUES(132927,132941);
INSERT INTO MeasResult VALUES(132927,132941,224,1,1);

-- The free ratio: a study of two regions, each its own op with its density
-- (217) and area (219); the two ratios of the densities are calculated
-- from the regions' densities and listed with the second region. The study
-- goes on to its next region when one is drawn (parameter 5 = 3), so that
-- the second region follows the first.
INSERT INTO DAGNodeType VALUES(132920,10,'');
INSERT INTO MeasDAG VALUES(132901,132920);
INSERT INTO MeasStudyStd VALUES(132920,-1,'VD Ratio-Free',0,0,9,-1,-1,0,'SOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free','5=3');
INSERT INTO DAGNodeType VALUES(132921,30,'');
INSERT INTO MeasDAG VALUES(132920,132921);
INSERT INTO MeasOpStd VALUES(132921,'roi1','','MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free.roi1',-1,-1,5,5,0,'1=9');
INSERT INTO DAGNodeType VALUES(132942,20,'');
INSERT INTO MeasDAG VALUES(132921,132942);
INSERT INTO MeasItemStd VALUES(132942,'roi1-VD','','ABD.AurelMSCQA.Vessel.Density.Ratio.Free.VD1',9,0,14000,0,0.0,100.0,'');
INSERT INTO MeasResult VALUES(132921,132942,217,1,1);
INSERT INTO DAGNodeType VALUES(132943,20,'');
INSERT INTO MeasDAG VALUES(132921,132943);
INSERT INTO MeasItemStd VALUES(132943,'roi1-Area','','ABD.AurelMSCQA.Vessel.Density.Ratio.Free.Area1',9,0,2003,0,0.0,99999.0,'');
INSERT INTO MeasResult VALUES(132921,132943,219,1,1);
INSERT INTO DAGNodeType VALUES(132922,30,'');
INSERT INTO MeasDAG VALUES(132920,132922);
INSERT INTO MeasOpStd VALUES(132922,'roi2','','MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free.roi2',-1,-1,5,5,0,'1=9');
INSERT INTO DAGNodeType VALUES(132946,20,'');
INSERT INTO MeasDAG VALUES(132922,132946);
INSERT INTO MeasItemStd VALUES(132946,'roi2-VD','','ABD.AurelMSCQA.Vessel.Density.Ratio.Free.VD2',9,0,14000,0,0.0,100.0,'');
INSERT INTO MeasResult VALUES(132922,132946,217,1,1);
INSERT INTO DAGNodeType VALUES(132947,20,'');
INSERT INTO MeasDAG VALUES(132922,132947);
INSERT INTO MeasItemStd VALUES(132947,'roi2-Area','','ABD.AurelMSCQA.Vessel.Density.Ratio.Free.Area2',9,0,2003,0,0.0,99999.0,'');
INSERT INTO MeasResult VALUES(132922,132947,219,1,1);
INSERT INTO DAGNodeType VALUES(132944,22,'');
INSERT INTO MeasDAG VALUES(132922,132944);
INSERT INTO CalcItemStd VALUES(132944,'VDR(VD1/VD2)','ABD.AurelMSCQA.Vessel.Density.Ratio.Free.VD1ByVD2',9,0,13000,0,-100000.0,100000.0,'a/b','');
INSERT INTO MeasResult VALUES(132922,132944,255,1,1);
INSERT INTO MeasDAG VALUES(132944,132942);
INSERT INTO MeasDAG VALUES(132944,132946);
INSERT INTO CalcRef VALUES(132944,132942,14000,100.0,0.0,'a');
INSERT INTO CalcRef VALUES(132944,132946,14000,100.0,0.0,'b');
INSERT INTO DAGNodeType VALUES(132945,22,'');
INSERT INTO MeasDAG VALUES(132922,132945);
INSERT INTO CalcItemStd VALUES(132945,'VDR(VD2/VD1)','ABD.AurelMSCQA.Vessel.Density.Ratio.Free.VD2ByVD1',9,0,13000,0,-100000.0,100000.0,'b/a','');
INSERT INTO MeasResult VALUES(132922,132945,255,1,1);
INSERT INTO MeasDAG VALUES(132945,132942);
INSERT INTO MeasDAG VALUES(132945,132946);
INSERT INTO CalcRef VALUES(132945,132942,14000,100.0,0.0,'a');
INSERT INTO CalcRef VALUES(132945,132946,14000,100.0,0.0,'b');
