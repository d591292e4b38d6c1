-- A measurement store of the older format (data version 10000): the wide
-- value table, the find table and the assignment table, with their version
-- rows. Rows cover every kind of value row (DataItemId), the edges of the
-- analysis id ranges, picture groups of MeasId 600/650/10, and empty Value,
-- Id and controller texts.

CREATE TABLE FileDBVersion (MachineType TEXT ,FileType INTEGER ,FileStrType TEXT ,FileDescription TEXT ,FileDBVersion INTEGER );
CREATE TABLE HistMeasTable (TAG_PatientIndex INTEGER ,TAG_StudyIndex INTEGER ,TAG_SeriesIndex INTEGER ,Category INTEGER ,StudyId INTEGER ,StudyGUId TEXT ,MeasId INTEGER ,MeasGUId TEXT ,Qualifier TEXT ,DataId INTEGER ,DataGUId TEXT ,DataItemId INTEGER ,ResultNo INTEGER  DEFAULT  0 ,Value TEXT ,Edit INTEGER  DEFAULT  0 ,Unit INTEGER ,DataType INTEGER ,Valid INTEGER  DEFAULT  1 ,ScanMode INTEGER ,RptDisplay INTEGER ,ControllerUID );
CREATE TABLE MeasFindTable (TAG_PatientIndex INTEGER ,TAG_StudyIndex INTEGER ,TAG_SeriesIndex INTEGER ,DataId ,Qualifier TEXT ,Value TEXT );
CREATE TABLE AssignDataTable (Id ,Name TEXT ,Value TEXT ,Unit INTEGER ,RptName TEXT ,Edited INTEGER ,CID );

INSERT INTO FileDBVersion VALUES('M7',21,'.PID','FileDBVersion',10020);
INSERT INTO FileDBVersion VALUES('M7',21,'.PID','HistMeasTable',10000);
INSERT INTO FileDBVersion VALUES('M7',21,'.PID','MeasFindTable',10000);

-- Measured values (DataItemId 0): numeric, text (DataType 2), empty Value,
-- an empty controller text, an item without a definition (5100) and ids
-- just outside the analysis ranges (2008, 2400 - 1).
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',3001,'M-1','Loc=Left',6001,'D-6001',0,0,'12.5',0,3001,0,2,1,1,'A1111111-0000-0000-0000-000000000001');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',3001,'M-1','Loc=Left',6001,'D-6001',0,1,'13.25',1,3001,0,1,1,1,'A1111111-0000-0000-0000-000000000002');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',3001,'M-2','Loc=Right',6002,'D-6002',0,0,'abc',0,3001,2,2,4,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',3001,'M-2','Loc=Right',6002,'D-6002',0,1,'',0,3001,0,0,4,0,'A1111111-0000-0000-0000-000000000004');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','',5100,'',0,0,'42',0,13000,7,2,1,1,'A1111111-0000-0000-0000-000000000006');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','',2008,'',0,0,'7.5',0,13000,0,2,1,0,'A1111111-0000-0000-0000-000000000007');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','',2399,'',0,0,'1.5',0,13000,1,2,1,0,'A1111111-0000-0000-0000-000000000008');

-- Formulas (1 general, 7 OB): item 6010 is defined in the conversion tests
-- as an EFW percentile item.
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Left',6001,'',1,0,'Hadlock',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Right',7001,'',7,0,'Shepard',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','',6010,'',7,0,'Hadlock4',0,0,3,1,0,0,'');

-- Analysis texts: ids on the range edges, whatever their kind; 2105 is a
-- value row, 2400 also a mean method, 2423 has no text, and the text of
-- 9000 is taken back by a later empty one.
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Left',9000,'',3,0,'taken back',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Left',8048,'',3,0,'Text 8048',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','',9013,'',0,0,'Nine',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','',2105,'',0,0,'Normal liver',0,0,2,1,0,1,'A1111111-0000-0000-0000-000000000010');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','',2400,'',6,0,'-1',0,0,0,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','',2423,'',0,0,'',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Left',9000,'',3,0,'',0,0,3,1,0,0,'');

-- Mean methods (6) in the older index codes; 5 is none of them.
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Left',6001,'',6,0,'-6',0,0,0,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Right',6002,'',6,0,'5',0,0,0,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','',7001,'',6,0,'-7',0,0,0,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Left',6002,'',6,0,'-2',0,0,0,1,0,0,'');

-- Report pictures (9): anatomy pictures (MeasId 600, 650) and a diagnosis
-- text (10) under one name, ultrasound pictures (8056), and a row of no
-- picture type.
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',600,'Liver','',-1,'',9,0,'liver1.bmp',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',8056,'Abdomen','',8056,'',9,0,'us1.jpg',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',650,'Liver','',-1,'',9,0,'liver2.bmp',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',10,'Liver','',-1,'',9,0,'Normal findings',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',8056,'Abdomen','',8056,'',9,0,'us2.jpg',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'Other','',77,'',9,0,'x.bmp',0,0,3,1,0,0,'');

-- Special texts (5, 13, 15, 16).
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Left',6001,'',5,0,'note 0',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Left',6001,'',13,1,'note 1',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Right',6002,'',15,0,'note 2',0,0,3,1,0,0,'');
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Right',6002,'',16,1,'note 3',0,0,3,1,0,0,'');

-- A kind nothing converts.
INSERT INTO HistMeasTable VALUES(1,1,1,3,2001,'S-1',0,'','Loc=Left',6001,'',3,0,'ignored',0,0,3,1,0,0,'');

-- Find texts: one kept, one without a text, one taken back by a later
-- empty one, one without an id.
INSERT INTO MeasFindTable VALUES(1,1,1,'C0000000-0000-0000-0000-00000000000C','Loc=Left','Present');
INSERT INTO MeasFindTable VALUES(1,1,1,'C0000000-0000-0000-0000-00000000000D','','');
INSERT INTO MeasFindTable VALUES(1,1,1,'C0000000-0000-0000-0000-00000000000E','Loc=Right','taken back');
INSERT INTO MeasFindTable VALUES(1,1,1,'C0000000-0000-0000-0000-00000000000E','Loc=Right','');
INSERT INTO MeasFindTable VALUES(1,1,1,'','','Orphan');

-- Assignments: one kept, one without a value, one without an id or a
-- controller.
INSERT INTO AssignDataTable VALUES('B0000000-0000-0000-0000-000000000001','EFW','1234',3001,'OB',1,'A1111111-0000-0000-0000-000000000009');
INSERT INTO AssignDataTable VALUES('B0000000-0000-0000-0000-000000000002','HC','',3001,'OB',0,'A1111111-0000-0000-0000-00000000000A');
INSERT INTO AssignDataTable VALUES('','AC','88',3001,'OB',0,'');

PRAGMA user_version=10000;
