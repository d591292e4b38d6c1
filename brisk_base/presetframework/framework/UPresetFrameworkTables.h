#pragma once

#include "BriskBaseExport.h"

struct UTableDef;

// The two tables the preset framework defines itself; neither has a
// primary key or defaults, rows are told apart by SQLite's row id.

// SceneDef (Name TEXT, Type INTEGER, Status INTEGER as bool), indexed on
// Name: the scenes of the scene database.
BRISK_BASE_EXPORT extern const UTableDef g_SceneDefTable;

// CommonData (Tag INTEGER, NValue without a declared type, Memo TEXT,
// Type TEXT), indexed on Tag: the typed system items. NValue keeps each
// value in the storage class it was written with.
BRISK_BASE_EXPORT extern const UTableDef g_CommonDataTable;
