#pragma once

// The design window's commands: menu items, tool bar buttons and keys.
enum TDesignCommand : int {
  CmdNew = 40001,
  CmdOpen,
  CmdImport,
  CmdSave,
  CmdSaveAs,
  CmdPrint,
  CmdPreview,
  CmdExportPdf,
  CmdQuit,
  CmdUndo,
  CmdRedo,
  CmdInsert,
  CmdRemove,
  CmdMoveUp,
  CmdMoveDown,
  CmdFittings,
  CmdFittingK,
  CmdHelp,
  CmdAbout,
  CmdOutlets,
  CmdOutletKinds,
  CmdNextTab,
  CmdPreviousTab,
  CmdRecentFirst = 40100, // one per recent file
};
