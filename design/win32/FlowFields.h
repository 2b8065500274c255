#pragma once

#include <windows.h>

#include "DesignApp.h"

// The run's flow method and building as drop-down lists among the run
// fields, the building open when the application says so, and the button
// that opens the run's outlet kinds: captions and items from the
// application's page of run fields, each pick handed to the application.
class TFlowFields {
public:
  TFlowFields(HWND owner, TDesignApp &application);
  TFlowFields(const TFlowFields &) = delete;
  TFlowFields &operator=(const TFlowFields &) = delete;

  HWND MethodBox() const { return Method; }
  HWND BuildingBox() const { return Building; }
  HWND KindsButton() const { return Kinds; }

  // The method's caption and list at method, the building's at building,
  // the button at button; line is a field's height, caption a caption's width.
  void Place(POINT method, POINT building, POINT button, int line, int caption, int dpi);
  void Show(bool shown);
  // The lists as the run has them.
  void ShowRun();
  // Whether the command was one of these controls'.
  bool OnCommand(HWND control, UINT code);

private:
  TDesignApp &App;
  HWND MethodCaption = nullptr, Method = nullptr, BuildingCaption = nullptr, Building = nullptr,
       Kinds = nullptr;
};
