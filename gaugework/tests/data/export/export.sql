-- Definitions for the designer documents and the definition lists, on top
-- of the graph fixture (definition/measdef.sql).
--
-- Report side: top report studies for General (8200) and ABD (8100), made
-- in the other order than the region list; GYN has none. The ABD top study
-- holds a result item, the prefixed operation 3001 ("ABD" before "Liver"),
-- a study captioned "ABD" holding 3001 again, the calculation 4001 with 3001
-- below it, the excluded id 114915 and unique name B.MOPID.GEN.ElasRatio.A,
-- an operation with the excluded result 121367, a custom report study
-- (9100) holding the standard study 8101, 3001 and the custom study 9200
-- captioned "ABD" with 3001 again, and the operation 3103.
--
-- List side: packages with the ids of the regions: 9 (B study with a
-- measurement, a calculation and a sub-study holding a measurement, a
-- calculation and a sub-sub-study; the hidden operation), 1 (only a D-mode
-- study), 5 (all studies empty), 2 and 3 (equal names, 3 comes later in the
-- region list).

INSERT INTO DAGNodeType VALUES(8100,61,'');
INSERT INTO DAGNodeType VALUES(8200,61,'');
INSERT INTO DAGNodeType VALUES(8101,60,'');
INSERT INTO DAGNodeType VALUES(9100,62,'');
INSERT INTO DAGNodeType VALUES(9200,62,'');
INSERT INTO DAGNodeType VALUES(3101,30,'');
INSERT INTO DAGNodeType VALUES(3103,30,'');
INSERT INTO DAGNodeType VALUES(6003,20,'');
INSERT INTO DAGNodeType VALUES(6004,20,'');
INSERT INTO DAGNodeType VALUES(114915,20,'');
INSERT INTO DAGNodeType VALUES(121367,20,'');
INSERT INTO ReportStudyTop VALUES(8100,9,'ABD Report','RPT.TOP.ABD','1=9');
INSERT INTO ReportStudyTop VALUES(8200,1,'General Report','RPT.TOP.GEN','1=1');
INSERT INTO ReportStudyStd VALUES(8101,0,'ABD','RPT.ABD.Sub','');
INSERT INTO ReportStudy VALUES(9100,-1,'My Report Study','','');
INSERT INTO ReportStudy VALUES(9200,-1,'ABD','','');
INSERT INTO MeasDAG VALUES(-1,8100);
INSERT INTO MeasDAG VALUES(-1,8200);
INSERT INTO MeasDAG VALUES(-1,9100);
INSERT INTO MeasOpStd VALUES(3101,'Elas','','ABD.MOP.Elas',-1,-1,1,1,0,'');
INSERT INTO MeasOpStd VALUES(3103,'Heart','CARD','CARD.MOP.Heart',-1,-1,1,1,0,'1=2');
INSERT INTO MeasItemStd VALUES(6003,'Stiffness','','ABD.Elas.Stiff',0,0,3001,0,0.0,30.0,'');
INSERT INTO MeasItemStd VALUES(6004,'Ratio A','','B.MOPID.GEN.ElasRatio.A',0,0,3001,0,0.0,30.0,'');
INSERT INTO MeasItemStd VALUES(114915,'Excluded','','ABD.Excluded',0,0,3001,0,0.0,30.0,'');
INSERT INTO MeasItemStd VALUES(121367,'Hidden result','','ABD.Elas.Hidden',0,0,3001,0,0.0,30.0,'');
INSERT INTO MeasDAG VALUES(3101,6003);
INSERT INTO MeasDAG VALUES(3101,121367);
INSERT INTO MeasResult VALUES(3101,6003,1,1,1);
INSERT INTO MeasResult VALUES(3101,121367,2,1,1);
INSERT INTO MeasDAG VALUES(3103,6003);
INSERT INTO MeasResult VALUES(3103,6003,1,1,1);
INSERT INTO MeasDAG VALUES(4001,3001);
INSERT INTO MeasDAG VALUES(8100,6002);
INSERT INTO MeasDAG VALUES(8100,3001);
INSERT INTO MeasDAG VALUES(8100,8101);
INSERT INTO MeasDAG VALUES(8100,4001);
INSERT INTO MeasDAG VALUES(8100,114915);
INSERT INTO MeasDAG VALUES(8100,6004);
INSERT INTO MeasDAG VALUES(8100,3101);
INSERT INTO MeasDAG VALUES(8100,9100);
INSERT INTO MeasDAG VALUES(8100,3103);
INSERT INTO MeasDAG VALUES(8101,3001);
INSERT INTO MeasDAG VALUES(9100,8101);
INSERT INTO MeasDAG VALUES(9100,3001);
INSERT INTO MeasDAG VALUES(9100,9200);
INSERT INTO MeasDAG VALUES(9200,3001);
INSERT INTO MeasDAG VALUES(8200,6001);

INSERT INTO DAGNodeType VALUES(9,1,'');
INSERT INTO DAGNodeType VALUES(1,1,'');
INSERT INTO DAGNodeType VALUES(5,1,'');
INSERT INTO DAGNodeType VALUES(2,1,'');
INSERT INTO DAGNodeType VALUES(3,1,'');
INSERT INTO DAGNodeType VALUES(2101,10,'');
INSERT INTO DAGNodeType VALUES(2102,10,'');
INSERT INTO DAGNodeType VALUES(2103,10,'');
INSERT INTO DAGNodeType VALUES(2104,10,'');
INSERT INTO DAGNodeType VALUES(2105,10,'');
INSERT INTO DAGNodeType VALUES(2106,10,'');
INSERT INTO DAGNodeType VALUES(2107,10,'');
INSERT INTO DAGNodeType VALUES(2108,10,'');
INSERT INTO MeasPackageStd VALUES(9,'Abdomen Std',0,9,'PACK.ABD','1=9');
INSERT INTO MeasPackageStd VALUES(1,'General Std',0,1,'PACK.GEN','1=1');
INSERT INTO MeasPackageStd VALUES(5,'Empty Std',0,5,'PACK.GYN','1=5');
INSERT INTO MeasPackageStd VALUES(2,'Same Name',0,2,'PACK.CARD','1=2');
INSERT INTO MeasPackageStd VALUES(3,'Same Name',0,3,'PACK.SMP','1=3');
INSERT INTO MeasDAG VALUES(-1,9);
INSERT INTO MeasDAG VALUES(-1,1);
INSERT INTO MeasDAG VALUES(-1,5);
INSERT INTO MeasDAG VALUES(-1,2);
INSERT INTO MeasDAG VALUES(-1,3);
INSERT INTO MeasStudyStd VALUES(2101,-1,'Abdomen B2',-1,0,9,-1,-1,0,'ABD.B2','');
INSERT INTO MeasStudyStd VALUES(2102,-1,'Kidney',-1,0,9,-1,-1,0,'ABD.Kidney','');
INSERT INTO MeasStudyStd VALUES(2107,-1,'Cortex',-1,0,9,-1,-1,0,'ABD.Cortex','');
INSERT INTO MeasStudyStd VALUES(2103,-1,'General D',-1,0,1,-1,-1,0,'GEN.D','');
INSERT INTO MeasStudyStd VALUES(2104,-1,'Empty B',-1,0,5,-1,-1,0,'GYN.B','');
INSERT INTO MeasStudyStd VALUES(2108,-1,'Empty M',-1,0,5,-1,-1,0,'GYN.M','');
INSERT INTO MeasStudyStd VALUES(2105,-1,'Same B one',-1,0,2,-1,-1,0,'CARD.B','');
INSERT INTO MeasStudyStd VALUES(2106,-1,'Same B two',-1,0,3,-1,-1,0,'SMP.B','');
INSERT INTO MeasDAG VALUES(9,2101);
INSERT INTO MeasDAG VALUES(1,2103);
INSERT INTO MeasDAG VALUES(5,2104);
INSERT INTO MeasDAG VALUES(5,2108);
INSERT INTO MeasDAG VALUES(2,2105);
INSERT INTO MeasDAG VALUES(3,2106);
INSERT INTO Pack2StudyEdge VALUES(9,2101,0);
INSERT INTO Pack2StudyEdge VALUES(1,2103,3);
INSERT INTO Pack2StudyEdge VALUES(5,2104,0);
INSERT INTO Pack2StudyEdge VALUES(5,2108,1);
INSERT INTO Pack2StudyEdge VALUES(2,2105,0);
INSERT INTO Pack2StudyEdge VALUES(3,2106,0);
INSERT INTO MeasDAG VALUES(2101,2102);
INSERT INTO MeasDAG VALUES(2101,3001);
INSERT INTO MeasDAG VALUES(2101,4001);
INSERT INTO MeasDAG VALUES(2101,3103);
INSERT INTO MeasDAG VALUES(2102,3101);
INSERT INTO MeasDAG VALUES(2102,4001);
INSERT INTO MeasDAG VALUES(2102,2107);
INSERT INTO MeasDAG VALUES(2107,3001);
INSERT INTO MeasDAG VALUES(2103,3101);
INSERT INTO MeasDAG VALUES(2105,3001);
INSERT INTO MeasDAG VALUES(2106,3101);

-- A caption in the framework's code page (GBK), shown under the General top
-- study and listed in the General package's D-mode study.
INSERT INTO DAGNodeType VALUES(3104,30,'');
INSERT INTO MeasOpStd VALUES(3104,CAST(X'CCA5B6F9' AS TEXT),'','GEN.MOP.Fetus',-1,-1,1,1,0,'');
INSERT INTO MeasDAG VALUES(3104,6003);
INSERT INTO MeasResult VALUES(3104,6003,1,1,1);
INSERT INTO MeasDAG VALUES(8200,3104);
INSERT INTO MeasDAG VALUES(2103,3104);
