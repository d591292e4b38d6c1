-- The two tables of the older store format that the universal table classes
-- work on, column by column as the older software registered them, plus a
-- second measurement table of the same layout (each operation names its
-- table).
CREATE TABLE HistMeasTable (TAG_PatientIndex INTEGER, TAG_StudyIndex INTEGER, TAG_SeriesIndex INTEGER,
    Category INTEGER, StudyId INTEGER, StudyGUId TEXT, MeasId INTEGER, MeasGUId TEXT, Qualifier TEXT,
    DataId INTEGER, DataGUId TEXT, DataItemId INTEGER, ResultNo INTEGER DEFAULT 0, Value TEXT,
    Edit INTEGER DEFAULT 0, Unit INTEGER, DataType INTEGER, Valid INTEGER DEFAULT 1, ScanMode INTEGER,
    RptDisplay INTEGER, ControllerUID);
CREATE TABLE PrevMeasTable (TAG_PatientIndex INTEGER, TAG_StudyIndex INTEGER, TAG_SeriesIndex INTEGER,
    Category INTEGER, StudyId INTEGER, StudyGUId TEXT, MeasId INTEGER, MeasGUId TEXT, Qualifier TEXT,
    DataId INTEGER, DataGUId TEXT, DataItemId INTEGER, ResultNo INTEGER DEFAULT 0, Value TEXT,
    Edit INTEGER DEFAULT 0, Unit INTEGER, DataType INTEGER, Valid INTEGER DEFAULT 1, ScanMode INTEGER,
    RptDisplay INTEGER, ControllerUID);
CREATE TABLE MeasFindTable (TAG_PatientIndex INTEGER, TAG_StudyIndex INTEGER, TAG_SeriesIndex INTEGER,
    DataId, Qualifier TEXT, Value TEXT);
