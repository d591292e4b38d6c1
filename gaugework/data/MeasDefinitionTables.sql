-- The tables of the measurement definition database: one table per kind of
-- definition node, the map of the graph (MeasDAG, children in row order,
-- roots under -1), the node types (DAGNodeType), the data of the three kinds
-- of edges (Pack2StudyEdge, MeasResult, CalcRef) and the records kept beside
-- the graph. The column order is the one the package's table definitions
-- give; the rows follow in the other scripts of this folder.
CREATE TABLE MeasPackageStd (PackId INTEGER PRIMARY KEY, PackName TEXT, IsIMT INTEGER, AppRegion INTEGER, UniqueName TEXT, Params TEXT);
CREATE TABLE MeasPackage (PackId INTEGER PRIMARY KEY, PackName TEXT, IsIMT INTEGER, AppRegion INTEGER, UniqueName TEXT, Params TEXT);
CREATE TABLE MeasStudyStd (Id INTEGER PRIMARY KEY, OpOrder INTEGER, Name TEXT, DefaultMenuIndex INTEGER, SameMenu INTEGER, Region INTEGER, StdId INTEGER, ExtendMenu INTEGER, SeriaResult INTEGER, UniqueName TEXT, Params TEXT);
CREATE TABLE MeasStudy (Id INTEGER PRIMARY KEY, OpOrder INTEGER, Name TEXT, DefaultMenuIndex INTEGER, SameMenu INTEGER, Region INTEGER, StdId INTEGER, ExtendMenu INTEGER, SeriaResult INTEGER, UniqueName TEXT, Params TEXT);
CREATE TABLE MeasItemStd (Id INTEGER PRIMARY KEY, Caption TEXT, Prefix TEXT, UniqueName TEXT, Region INTEGER, Method INTEGER, Unit INTEGER, DataType INTEGER, LowLimit REAL, HighLimit REAL, Params TEXT);
CREATE TABLE MeasItem (Id INTEGER PRIMARY KEY, Caption TEXT, Prefix TEXT, UniqueName TEXT, Region INTEGER, Method INTEGER, Unit INTEGER, DataType INTEGER, LowLimit REAL, HighLimit REAL, Params TEXT);
CREATE TABLE PatInfoItemStd (Id INTEGER PRIMARY KEY, Caption TEXT, Prefix TEXT, UniqueName TEXT, Region INTEGER, Method INTEGER, Unit INTEGER, DataType INTEGER, LowLimit REAL, HighLimit REAL, Params TEXT);
CREATE TABLE CalcItemStd (Id INTEGER PRIMARY KEY, Caption TEXT, UniqueName TEXT, Region INTEGER, Method INTEGER, Unit INTEGER, DataType INTEGER, LowLimit REAL, HighLimit REAL, Formula TEXT, Params TEXT);
CREATE TABLE CalcItem (Id INTEGER PRIMARY KEY, Caption TEXT, UniqueName TEXT, Region INTEGER, Method INTEGER, Unit INTEGER, DataType INTEGER, LowLimit REAL, HighLimit REAL, Formula TEXT, Params TEXT);
CREATE TABLE MeasOpStd (Id INTEGER PRIMARY KEY, Caption TEXT, Prefix TEXT, UniqueName TEXT, ParentId INTEGER, ContextId INTEGER, Ruler INTEGER, DefaultRuler INTEGER, CanSelectMethod INTEGER, Params TEXT);
CREATE TABLE MeasPseudoOp (Id INTEGER PRIMARY KEY, Caption TEXT, Prefix TEXT, UniqueName TEXT, ParentId INTEGER, ContextId INTEGER, Ruler INTEGER, DefaultRuler INTEGER, CanSelectMethod INTEGER, Params TEXT);
CREATE TABLE MeasOp (Id INTEGER PRIMARY KEY, Caption TEXT, Prefix TEXT, UniqueName TEXT, ParentId INTEGER, ContextId INTEGER, Ruler INTEGER, DefaultRuler INTEGER, CanSelectMethod INTEGER, Params TEXT);
CREATE TABLE CalcOpStd (Id INTEGER PRIMARY KEY, Caption TEXT, Prefix TEXT, UniqueName TEXT, ParentId INTEGER, ContextId INTEGER, Params TEXT);
CREATE TABLE CalcOp (Id INTEGER PRIMARY KEY, Caption TEXT, Prefix TEXT, UniqueName TEXT, ParentId INTEGER, ContextId INTEGER, Params TEXT);
CREATE TABLE PlaceHolderOp (Id INTEGER PRIMARY KEY, Caption TEXT, UniqueName TEXT, Params TEXT);
CREATE TABLE ReportStudyStd (Id INTEGER PRIMARY KEY, Region INTEGER, Caption TEXT, UniqueName TEXT, Params TEXT);
CREATE TABLE ReportStudyTop (Id INTEGER PRIMARY KEY, Region INTEGER, Caption TEXT, UniqueName TEXT, Params TEXT);
CREATE TABLE ReportStudy (Id INTEGER PRIMARY KEY, Region INTEGER, Caption TEXT, UniqueName TEXT, Params TEXT);
CREATE TABLE MeasDAG (ParentId INTEGER, ChildId INTEGER);
CREATE TABLE DAGNodeType (Id INTEGER, Type INTEGER, Guid TEXT);
CREATE TABLE Pack2StudyEdge (ParentId INTEGER, ChildId INTEGER, ImageType INTEGER);
CREATE TABLE MeasResult (ParentId INTEGER, ChildId INTEGER, OutputType INTEGER, IsDisplay INTEGER, RptDisplay INTEGER);
CREATE TABLE CalcRef (ParentId INTEGER, ChildId INTEGER, Unit INTEGER, HighLimit REAL, LowLimit REAL, VarName TEXT);
CREATE TABLE Pack2Exam (PackId INTEGER, IsDefault INTEGER, Type INTEGER, ExamMode TEXT);
CREATE TABLE IMTAngle (IMTId INTEGER, Angle INTEGER, IsLeft INTEGER);
CREATE TABLE CustomMeasInfo (MeasId INTEGER, Type INTEGER, Value INTEGER);
CREATE TABLE MeasItemMethod (MeasId INTEGER, Method INTEGER, UnitType INTEGER);
CREATE TABLE MeasExtraAppRegion (Id INTEGER, AppRegion INTEGER);
CREATE TABLE MeasFindGroupDef (Id TEXT, Region INTEGER, Caption TEXT);
CREATE TABLE MeasFindItemDef (Id TEXT, Region INTEGER, Caption TEXT, HasLeftRight INTEGER, Value TEXT, StdId TEXT, HasMultiFetus INTEGER, CanEdit INTEGER);
CREATE TABLE FindGroup2Item (GroupId TEXT, ItemId TEXT);
CREATE TABLE Report2FindItem (RptId TEXT, FindId TEXT);
