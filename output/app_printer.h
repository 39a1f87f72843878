#pragma once
// The application's printer: one for the whole run, so that the choices made in Print Setup and
// in the print dialog reach every later print and preview.
class QPrinter;

// Made on first use (high resolution, the default printer); freed when the application ends.
QPrinter& AppPrinter();
