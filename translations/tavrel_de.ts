<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
    <context>
        <name>CAboutDialog</name>
        <message>
            <location filename="../app/about_dialog.cpp" line="+26" />
            <source>About Tavrel</source>
            <translation>Über Tavrel</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Version %1</source>
            <translation>Version %1</translation>
        </message>
        <message>
            <location line="+21" />
            <source>One date and time for every file</source>
            <translation>Ein Datum und eine Uhrzeit für jede Datei</translation>
        </message>
        <message>
            <location line="+2" />
            <source>of a release: last modified,</source>
            <translation>einer Veröffentlichung: Änderungsdatum,</translation>
        </message>
        <message>
            <location line="+2" />
            <source>creation and last accessed.</source>
            <translation>Erstellungsdatum und letzter Zugriff.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Press F1 for help.</source>
            <translation>Drücken Sie F1, um die Hilfe aufzurufen.</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Tools for people who ship software</source>
            <translation>Werkzeuge für alle, die Software ausliefern</translation>
        </message>
    </context>
    <context>
        <name>CChangeResultsWindow</name>
        <message>
            <location filename="../dates/change_results_window.cpp" line="+74" />
            <source>File</source>
            <translation>Datei</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Folder</source>
            <translation>Ordner</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Reason</source>
            <translation>Grund</translation>
        </message>
        <message>
            <location line="+30" />
            <source>Files Not Changed</source>
            <translation>Nicht geänderte Dateien</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Files not changed</source>
            <translation>Nicht geänderte Dateien</translation>
        </message>
        <message>
            <location line="+13" />
            <source>&amp;Copy</source>
            <translation>&amp;Kopieren</translation>
        </message>
        <message>
            <location line="+2" />
            <source>&amp;Select in List</source>
            <translation>In der Liste &amp;auswählen</translation>
        </message>
    </context>
    <context>
        <name>CFileDependent</name>
        <message>
            <location filename="../details/file_dependent_page.cpp" line="+45" />
            <source>Dependent Files</source>
            <translation>Abhängige Dateien</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Dependent file information</source>
            <translation>Informationen zu abhängigen Dateien</translation>
        </message>
        <message>
            <location line="+7" />
            <source>&amp;Missing only</source>
            <translation>Nur &amp;fehlende</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Show only the modules that were not found or cannot be loaded</source>
            <translation>Nur die Module zeigen, die nicht gefunden wurden oder nicht geladen werden können</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Use &amp;LD_LIBRARY_PATH</source>
            <translation>&amp;LD_LIBRARY_PATH verwenden</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Search the folders of LD_LIBRARY_PATH, as a program started from here would</source>
            <translation>Die Ordner aus LD_LIBRARY_PATH durchsuchen, wie es ein von hier gestartetes Programm täte</translation>
        </message>
        <message>
            <location line="+29" />
            <source>not found</source>
            <translation>nicht gefunden</translation>
        </message>
        <message>
            <location line="+2" />
            <source>wrong machine (%1)</source>
            <translation>falsche Architektur (%1)</translation>
        </message>
        <message>
            <location line="+2" />
            <source>not a module</source>
            <translation>kein Modul</translation>
        </message>
        <message>
            <location line="+7" />
            <source>by its path</source>
            <translation>über den Pfad</translation>
        </message>
        <message>
            <location line="+2" />
            <source>search folder</source>
            <translation>Suchordner</translation>
        </message>
        <message>
            <location line="+2" />
            <source>file's folder</source>
            <translation>Ordner der Datei</translation>
        </message>
        <message>
            <location line="+2" />
            <source>compatibility layer</source>
            <translation>Kompatibilitätsschicht</translation>
        </message>
        <message>
            <location line="+4" />
            <source>rpath of %1</source>
            <translation>rpath von %1</translation>
        </message>
        <message>
            <location line="+4" />
            <source>runpath</source>
            <translation>runpath</translation>
        </message>
        <message>
            <location line="+4" />
            <source>default folder</source>
            <translation>Standardordner</translation>
        </message>
        <message>
            <location line="+2" />
            <source>interpreter</source>
            <translation>Interpreter</translation>
        </message>
        <message>
            <location line="+12" />
            <source>%1 was not found. Looked in:</source>
            <translation>%1 wurde nicht gefunden. Gesucht in:</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Built for %1; it is needed for %2.</source>
            <translation>Erstellt für %1; benötigt wird es für %2.</translation>
        </message>
        <message>
            <location line="+3" />
            <source>%1 names this file, which cannot be read as a module.</source>
            <translation>%1 nennt diese Datei, die sich nicht als Modul lesen lässt.</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Found by: %1</source>
            <translation>Gefunden über: %1</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Needed by: %1</source>
            <translation>Benötigt von: %1</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Found</source>
            <translation>Gefunden</translation>
        </message>
    </context>
    <context>
        <name>CFileGeneral</name>
        <message>
            <location filename="../details/file_general_page.cpp" line="+58" />
            <source>Separator</source>
            <translation>Trennlinie</translation>
        </message>
        <message>
            <location line="+35" />
            <source>File type icon</source>
            <translation>Symbol des Dateityps</translation>
        </message>
    </context>
    <context>
        <name>CFileGeneralPage</name>
        <message>
            <location line="-20" />
            <source>Read-only</source>
            <translation>Schreibgeschützt</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Hidden</source>
            <translation>Versteckt</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Archive</source>
            <translation>Archiv</translation>
        </message>
        <message>
            <location line="+1" />
            <source>System</source>
            <translation>System</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Compressed</source>
            <translation>Komprimiert</translation>
        </message>
        <message>
            <location line="+7" />
            <source>General</source>
            <translation>Allgemein</translation>
        </message>
        <message>
            <location line="+20" />
            <source>Location:</source>
            <translation>Ort:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Version:</source>
            <translation>Version:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Size:</source>
            <translation>Größe:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Modified:</source>
            <translation>Geändert:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Creation:</source>
            <translation>Erstellt:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Accessed:</source>
            <translation>Letzter Zugriff:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Attributes:</source>
            <translation>Attribute:</translation>
        </message>
    </context>
    <context>
        <name>CFileVersionPage</name>
        <message>
            <location filename="../details/file_version_page.cpp" line="+38" />
            <source>Version</source>
            <translation>Version</translation>
        </message>
        <message>
            <location line="+9" />
            <source>File version:</source>
            <translation>Dateiversion:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Product version:</source>
            <translation>Produktversion:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Description:</source>
            <translation>Beschreibung:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Copyright:</source>
            <translation>Copyright:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Other version information</source>
            <translation>Weitere Versionsinformationen</translation>
        </message>
        <message>
            <location line="+18" />
            <source>ELF file information</source>
            <translation>Informationen zur ELF-Datei</translation>
        </message>
    </context>
    <context>
        <name>CHelpWindow</name>
        <message>
            <location filename="../kit/help_window.cpp" line="+102" />
            <source>%1 Help</source>
            <extracomment>The help window's title; %1 is the program's name.</extracomment>
            <translation>%1-Hilfe</translation>
        </message>
        <message>
            <location line="+3" />
            <source>&amp;Contents</source>
            <translation>&amp;Inhalt</translation>
        </message>
        <message>
            <location line="+1" />
            <source>&amp;Back</source>
            <translation>&amp;Zurück</translation>
        </message>
        <message>
            <location line="+1" />
            <source>&amp;Forward</source>
            <translation>&amp;Vorwärts</translation>
        </message>
    </context>
    <context>
        <name>CIntroDialog</name>
        <message>
            <location filename="../app/intro_dialog.cpp" line="+15" />
            <source>Tavrel allows you to set the Last Modified Date, Creation Date, and Last Accessed Date for a file or collection of files.  Being able to change file dates is especially useful when shipping software, since it allows you to set all the files in a release to a single date and time.  This gives the files an organized look and allows you to readily determine which release a file belongs to.</source>
            <translation>Mit Tavrel legen Sie das Änderungsdatum, das Erstellungsdatum und das Datum des letzten Zugriffs einer Datei oder einer ganzen Sammlung von Dateien fest. Das ist besonders beim Ausliefern von Software nützlich: Alle Dateien einer Veröffentlichung erhalten dasselbe Datum und dieselbe Uhrzeit. So wirken die Dateien geordnet, und man erkennt sofort, zu welcher Veröffentlichung eine Datei gehört.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>To change the date of a file, open the file using either the Open File or Open Folder command, select the file, then give the Change Dates command.  Note that you may not be able to change the date of a file that is already in use or has the read-only attribute set.</source>
            <translation>Um das Datum einer Datei zu ändern, öffnen Sie die Datei mit dem Befehl „Dateien öffnen“ oder „Ordner öffnen“, wählen sie aus und geben dann den Befehl „Datum ändern“. Das Datum einer Datei, die gerade benutzt wird oder schreibgeschützt ist, lässt sich unter Umständen nicht ändern.</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Note that you can use the File Details command to see all the file information.  You can also click on the top of any column to sort the files by the column and click again to sort in reverse order.</source>
            <translation>Der Befehl „Dateidetails“ zeigt alle Informationen zu einer Datei. Ein Klick auf einen Spaltenkopf sortiert die Dateien nach dieser Spalte, ein weiterer Klick kehrt die Reihenfolge um.</translation>
        </message>
        <message>
            <location line="+30" />
            <source>Tavrel - Introduction</source>
            <translation>Tavrel – Einführung</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Welcome to Tavrel</source>
            <translation>Willkommen bei Tavrel</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Introduction</source>
            <translation>Einführung</translation>
        </message>
        <message>
            <location line="+17" />
            <source>&amp;Show this dialog box the next time you run this program</source>
            <translation>Dieses Fenster beim nächsten Programmstart &amp;wieder anzeigen</translation>
        </message>
    </context>
    <context>
        <name>CListModel</name>
        <message>
            <location filename="../filelist/list_model.cpp" line="+112" />
            <source>Link to a file that is not there</source>
            <translation>Verknüpfung auf eine fehlende Datei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Link to %1</source>
            <translation>Verknüpfung auf %1</translation>
        </message>
    </context>
    <context>
        <name>CMainFrame</name>
        <message>
            <location filename="../app/main_frame.cpp" line="+248" />
            <source>Toolbar</source>
            <translation>Symbolleiste</translation>
        </message>
        <message numerus="yes">
            <location line="+111" />
            <source>%Ln selected</source>
            <translation>
                <numerusform>%Ln ausgewählt</numerusform>
                <numerusform>%Ln ausgewählt</numerusform>
            </translation>
        </message>
        <message>
            <location filename="../kit/out_of_memory.cpp" line="+12" />
            <source>Not enough memory to finish: %1</source>
            <translation>Zu wenig Arbeitsspeicher zum Abschließen: %1</translation>
        </message>
    </context>
    <context>
        <name>COptionsDialog</name>
        <message>
            <location filename="../app/options_dialog.cpp" line="+22" />
            <source>Display options</source>
            <translation>Anzeige</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Display file sizes in &amp;KB</source>
            <translation>Dateigrößen in &amp;KB anzeigen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Show dates with &amp;seconds</source>
            <translation>Uhrzeit mit &amp;Sekunden anzeigen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Show dates using a 24-hour &amp;clock</source>
            <translation>Uhrzeit im &amp;24-Stunden-Format anzeigen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Open Folder options</source>
            <translation>Ordner öffnen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Open Folder &amp;loads executables only</source>
            <translation>Ordner öffnen lädt nur &amp;ausführbare Dateien</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Open Folder &amp;opens subfolders</source>
            <translation>Ordner öffnen schließt &amp;Unterordner ein</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Print and export options</source>
            <translation>Drucken und Exportieren</translation>
        </message>
        <message>
            <location line="+1" />
            <source>&amp;Print full paths</source>
            <translation>&amp;Vollständige Pfade drucken</translation>
        </message>
        <message>
            <location line="+1" />
            <source>&amp;Export full paths</source>
            <translation>Vollständige Pfade &amp;exportieren</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Options</source>
            <translation>Optionen</translation>
        </message>
    </context>
    <context>
        <name>CSetDatesDialog</name>
        <message>
            <location filename="../dates/set_dates_dialog.cpp" line="+57" />
            <source>day</source>
            <translation>Tag</translation>
        </message>
        <message>
            <location line="+0" />
            <source>month</source>
            <translation>Monat</translation>
        </message>
        <message>
            <location line="+1" />
            <source>year</source>
            <translation>Jahr</translation>
        </message>
        <message>
            <location line="+0" />
            <source>hour</source>
            <translation>Stunde</translation>
        </message>
        <message>
            <location line="+1" />
            <source>minute</source>
            <translation>Minute</translation>
        </message>
        <message>
            <location line="+0" />
            <source>second</source>
            <translation>Sekunde</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+8" />
            <source>AM/PM</source>
            <translation>AM/PM</translation>
        </message>
        <message>
            <location line="-3" />
            <source>Day</source>
            <translation>Tag</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Month</source>
            <translation>Monat</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Year</source>
            <translation>Jahr</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Hour</source>
            <translation>Stunde</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Minute</source>
            <translation>Minute</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Second</source>
            <translation>Sekunde</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Last modified date</source>
            <translation>Änderungsdatum</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Change last &amp;modified date</source>
            <translation>Ä&amp;nderungsdatum ändern</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Creation date</source>
            <translation>Erstellungsdatum</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Change &amp;creation date</source>
            <translation>&amp;Erstellungsdatum ändern</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Last accessed date</source>
            <translation>Letzter Zugriff</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Change last &amp;accessed date</source>
            <translation>Datum des letzten &amp;Zugriffs ändern</translation>
        </message>
        <message>
            <location line="+67" />
            <source>Set File Dates</source>
            <translation>Dateidatum festlegen</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Folder</source>
            <translation>Ordner</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Apply To &amp;File</source>
            <translation>Auf &amp;Datei anwenden</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Apply To All File&amp;s</source>
            <translation>Auf &amp;alle Dateien anwenden</translation>
        </message>
        <message>
            <location line="+2" />
            <source>S&amp;kip File</source>
            <translation>Datei ü&amp;berspringen</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Canc&amp;el</source>
            <translation>Abbre&amp;chen</translation>
        </message>
        <message>
            <location line="+118" />
            <source>This file system does not keep a settable creation date</source>
            <translation>Dieses Dateisystem speichert kein änderbares Erstellungsdatum</translation>
        </message>
        <message>
            <location line="+72" />
            <source>Set File Dates: %1</source>
            <translation>Dateidatum festlegen: %1</translation>
        </message>
        <message>
            <location line="+6" />
            <source>File %1 of %2</source>
            <translation>Datei %1 von %2</translation>
        </message>
        <message>
            <location line="+73" />
            <source>%1: %2.</source>
            <translation>%1: %2.</translation>
        </message>
        <message>
            <location line="+18" />
            <source>there is no month %1</source>
            <translation>Einen Monat %1 gibt es nicht</translation>
        </message>
        <message>
            <location line="+2" />
            <source>the year must lie between %1 and %2</source>
            <translation>Das Jahr muss zwischen %1 und %2 liegen</translation>
        </message>
        <message>
            <location line="+5" />
            <source>%1 %2 does not exist in %3</source>
            <translation>Den %2. %1 gibt es %3 nicht</translation>
        </message>
        <message>
            <location line="+3" />
            <source>%1 %2 does not exist</source>
            <extracomment>A month's name and a day: "April 31 does not exist".</extracomment>
            <translation>Den %2. %1 gibt es nicht</translation>
        </message>
        <message>
            <location line="+3" />
            <source>no clock shows that time</source>
            <translation>Diese Uhrzeit zeigt keine Uhr</translation>
        </message>
        <message>
            <location line="+7" />
            <source>%1 does not exist here: the clocks skipped it</source>
            <translation>Die Uhrzeit %1 gibt es hier nicht: Die Uhren wurden vorgestellt</translation>
        </message>
        <message>
            <location line="+9" />
            <source>%1 on %2 does not exist here: the clocks skipped it</source>
            <extracomment>A local time and a date: "2:30 AM on March 29, 2026 does not exist here: the clocks skipped it".</extracomment>
            <translation>Die Uhrzeit %1 am %2 gibt es hier nicht: Die Uhren wurden vorgestellt</translation>
        </message>
        <message>
            <location line="-313" />
            <source>Use &amp;Today's Date</source>
            <translation>&amp;Heutiges Datum verwenden</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Use Today &amp;Noon</source>
            <translation>Heute &amp;Mittag verwenden</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Use &amp;Last Date</source>
            <translation>&amp;Letztes Datum verwenden</translation>
        </message>
        <message>
            <location line="+45" />
            <source>%1, %2</source>
            <translation>%1, %2</translation>
        </message>
        <message>
            <location line="+2" />
            <source>%1, up-down</source>
            <translation>%1, Drehfeld</translation>
        </message>
        <message>
            <location line="+44" />
            <source>Date:</source>
            <translation>Datum:</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Time:</source>
            <translation>Uhrzeit:</translation>
        </message>
    </context>
    <context>
        <name>CTavrelView</name>
        <message>
            <location filename="../filelist/tavrel_view.cpp" line="+48" />
            <source>Files</source>
            <translation>Dateien</translation>
        </message>
        <message>
            <location line="+196" />
            <source>Sort</source>
            <translation>Sortieren</translation>
        </message>
        <message>
            <location line="+200" />
            <source>Select</source>
            <translation>Auswählen</translation>
        </message>
    </context>
    <context>
        <name>ChangeDates</name>
        <message>
            <location filename="../dates/change_file.cpp" line="+46" />
            <source>stored differently (the file system's limits)</source>
            <translation>anders gespeichert (Grenzen des Dateisystems)</translation>
        </message>
        <message>
            <location line="+3" />
            <source>read-only</source>
            <translation>schreibgeschützt</translation>
        </message>
        <message>
            <location line="+3" />
            <source>replaced since it was listed</source>
            <translation>seit dem Auflisten ersetzt</translation>
        </message>
        <message>
            <location line="+3" />
            <source>no longer there</source>
            <translation>nicht mehr vorhanden</translation>
        </message>
        <message>
            <location line="+3" />
            <source>access denied</source>
            <translation>Zugriff verweigert</translation>
        </message>
        <message>
            <location line="+3" />
            <source>link to a file outside the folder</source>
            <translation>Verknüpfung auf eine Datei außerhalb des Ordners</translation>
        </message>
        <message>
            <location line="+3" />
            <source>refused by the file system</source>
            <translation>vom Dateisystem abgelehnt</translation>
        </message>
        <message numerus="yes">
            <location filename="../dates/dates_texts.cpp" line="+1" />
            <source>%Ln read-only</source>
            <extracomment>A count of files, and why they were not changed.</extracomment>
            <translation>
                <numerusform>%Ln schreibgeschützt</numerusform>
                <numerusform>%Ln schreibgeschützt</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location filename="../dates/dates_texts.cpp" line="+1" />
            <source>%Ln replaced since it was listed</source>
            <translation>
                <numerusform>%Ln seit dem Auflisten ersetzt</numerusform>
                <numerusform>%Ln seit dem Auflisten ersetzt</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location filename="../dates/dates_texts.cpp" line="+1" />
            <source>%Ln no longer there</source>
            <translation>
                <numerusform>%Ln nicht mehr vorhanden</numerusform>
                <numerusform>%Ln nicht mehr vorhanden</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location filename="../dates/dates_texts.cpp" line="+1" />
            <source>%Ln access denied</source>
            <translation>
                <numerusform>%Ln Zugriff verweigert</numerusform>
                <numerusform>%Ln Zugriff verweigert</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location filename="../dates/dates_texts.cpp" line="+1" />
            <source>%Ln link(s) to a file outside the folder</source>
            <translation>
                <numerusform>%Ln Verknüpfung auf eine Datei außerhalb des Ordners</numerusform>
                <numerusform>%Ln Verknüpfungen auf Dateien außerhalb des Ordners</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location filename="../dates/dates_texts.cpp" line="+1" />
            <source>%Ln refused by the file system</source>
            <translation>
                <numerusform>%Ln vom Dateisystem abgelehnt</numerusform>
                <numerusform>%Ln vom Dateisystem abgelehnt</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location filename="../dates/dates_texts.cpp" line="+1" />
            <source>%Ln stored differently (the file system&apos;s limits)</source>
            <translation>
                <numerusform>%Ln anders gespeichert (Grenzen des Dateisystems)</numerusform>
                <numerusform>%Ln anders gespeichert (Grenzen des Dateisystems)</numerusform>
            </translation>
        </message>
        <message>
            <location line="+4" />
            <source>, </source>
            <extracomment>Between the reasons files were not changed.</extracomment>
            <translation>, </translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%Ln file(s) not changed, now selected: %1</source>
            <translation>
                <numerusform>%Ln Datei nicht geändert, jetzt ausgewählt: %1</numerusform>
                <numerusform>%Ln Dateien nicht geändert, jetzt ausgewählt: %1</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%Ln file(s) not changed: %1</source>
            <translation>
                <numerusform>%Ln Datei nicht geändert: %1</numerusform>
                <numerusform>%Ln Dateien nicht geändert: %1</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>Changed the dates of %Ln file(s)</source>
            <translation>
                <numerusform>Datum von %Ln Datei geändert</numerusform>
                <numerusform>Datum von %Ln Dateien geändert</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+5" />
            <source>Creation date not supported on %Ln file(s)</source>
            <translation>
                <numerusform>Erstellungsdatum bei %Ln Datei nicht unterstützt</numerusform>
                <numerusform>Erstellungsdatum bei %Ln Dateien nicht unterstützt</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+2" />
            <source>%1; creation date not supported on %Ln file(s)</source>
            <translation>
                <numerusform>%1; Erstellungsdatum bei %Ln Datei nicht unterstützt</numerusform>
                <numerusform>%1; Erstellungsdatum bei %Ln Dateien nicht unterstützt</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>CommandLine</name>
        <message>
            <location filename="../app/command_line.cpp" line="+88" />
            <source>Usage: tavrel [OPTION]... [PATH]...
Gathers files into a list and sets their last modified, creation and last accessed dates.

Each PATH is added to the list as a dropped item is: a file is listed and becomes a recent file; a folder is walked when Open Folder opens subfolders (Options), taking only executables when Open Folder loads executables only.

  -h, --help     show this help and exit
  -V, --version  show the version and exit

The command-line tool tavrel-stamp sets the dates without a window.
</source>
            <translation>Aufruf: tavrel [OPTION]... [PFAD]...
Sammelt Dateien in einer Liste und setzt ihr Änderungsdatum, Erstellungsdatum und Datum des letzten Zugriffs.

Jeder PFAD kommt so in die Liste wie ein abgelegtes Element: Eine Datei wird aufgelistet und unter den zuletzt geöffneten Dateien vermerkt; ein Ordner wird durchsucht, wenn „Ordner öffnen“ Unterordner einschließt (Optionen), und liefert nur ausführbare Dateien, wenn „Ordner öffnen“ nur ausführbare Dateien lädt.

  -h, --help     diese Hilfe anzeigen und beenden
  -V, --version  die Version anzeigen und beenden

Das Befehlszeilenwerkzeug tavrel-stamp setzt die Datumsangaben ohne Fenster.
</translation>
        </message>
        <message>
            <location line="+16" />
            <source>tavrel %1
</source>
            <translation>tavrel %1
</translation>
        </message>
        <message>
            <location line="+5" />
            <source>tavrel: unknown option %1
Try 'tavrel --help' for more information.
</source>
            <translation>tavrel: Unbekannte Option %1
„tavrel --help“ gibt weitere Informationen.
</translation>
        </message>
    </context>
    <context>
        <name>DepsText</name>
        <message>
            <location filename="../deps/deps_options.cpp" line="+38" />
            <location line="+31" />
            <source>option '%1' needs a folder</source>
            <translation>Die Option „%1“ braucht einen Ordner</translation>
        </message>
        <message>
            <location line="-26" />
            <source>choose one of --tsv and --json, not both (%1)</source>
            <translation>Entweder --tsv oder --json, nicht beides (%1)</translation>
        </message>
        <message>
            <location line="+23" />
            <source>unknown option '%1'</source>
            <translation>Unbekannte Option „%1“</translation>
        </message>
        <message>
            <location line="+6" />
            <source>no file or folder named</source>
            <translation>Keine Datei und kein Ordner angegeben</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Usage: tavrel-deps [OPTION]... FILE|DIR...
Lists, for each executable (PE or ELF), every module it needs, directly or through other
modules, with how it was found, without running anything. ELF libraries are found as
glibc's loader finds them; PE modules in the file's folder, the compatibility layer's
system folders and PATH.

  -r, --recursive      look for executables in the folders' subfolders too
      --missing        show only modules that are missing
      --sysroot DIR    read the system in DIR: its ld.so.conf, folders and links
      --inside DIR     count a module found outside DIR as a fault, unless it is a
                       system library of its format
      --no-library-path  leave LD_LIBRARY_PATH out of the search
      --tsv            one tab-separated line per module
      --json           one JSON document
  -h, --help           show this help
      --version        show the version

Exit status: 0 when every module was found (inside DIR, with --inside), 1 when one is
missing or outside, 2 on a usage error.
</source>
            <translation>Aufruf: tavrel-deps [OPTION]... DATEI|ORDNER...
Listet für jede ausführbare Datei (PE oder ELF) alle Module auf, die sie direkt oder über
andere Module braucht, und wie jedes gefunden wurde, ohne etwas auszuführen. ELF-Bibliotheken
werden so gefunden, wie der Lader der glibc sie findet; PE-Module im Ordner der Datei, in den
Systemordnern der Kompatibilitätsschicht und in PATH.

  -r, --recursive      ausführbare Dateien auch in den Unterordnern suchen
      --missing        nur fehlende Module zeigen
      --sysroot ORDNER das System in ORDNER lesen: seine ld.so.conf, Ordner und Links
      --inside ORDNER  ein außerhalb von ORDNER gefundenes Modul als Fehler zählen,
                       außer es ist eine Systembibliothek seines Formats
      --no-library-path  LD_LIBRARY_PATH bei der Suche auslassen
      --tsv            eine tabulatorgetrennte Zeile je Modul
      --json           ein JSON-Dokument
  -h, --help           diese Hilfe anzeigen
      --version        die Version anzeigen

Rückgabewert: 0, wenn jedes Modul gefunden wurde (mit --inside: innerhalb von ORDNER), 1, wenn
eines fehlt oder außerhalb liegt, 2 bei falschem Aufruf.
</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Try '%1 --help' for more information.</source>
            <translation>„%1 --help“ gibt weitere Informationen.</translation>
        </message>
        <message>
            <location filename="../deps/deps_run.cpp" line="+144" />
            <location line="+66" />
            <location line="+20" />
            <source>cannot read %1</source>
            <translation>%1 kann nicht gelesen werden</translation>
        </message>
        <message>
            <location line="-42" />
            <source>%1 is neither an ELF nor a PE executable</source>
            <translation>%1 ist weder eine ausführbare ELF- noch eine PE-Datei</translation>
        </message>
        <message>
            <location line="+10" />
            <source>%1 lies outside the sysroot</source>
            <translation>%1 liegt außerhalb des Sysroot-Ordners</translation>
        </message>
        <message>
            <location line="+161" />
            <source>cannot open the sysroot %1</source>
            <translation>Der Sysroot-Ordner %1 kann nicht geöffnet werden</translation>
        </message>
    </context>
    <context>
        <name>ElfVersionText</name>
        <message>
            <location filename="../details/elf_version_rows.cpp" line="+25" />
            <source>Relocatable object</source>
            <translation>Verschiebbare Objektdatei</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Executable</source>
            <translation>Ausführbare Datei</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Position-independent executable</source>
            <translation>Positionsunabhängige ausführbare Datei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Shared object</source>
            <translation>Gemeinsame Bibliothek</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Core dump</source>
            <translation>Speicherabzug</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Type %1</source>
            <translation>Typ %1</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Class</source>
            <translation>Klasse</translation>
        </message>
        <message>
            <location line="+1" />
            <source>ELF64 (64-bit)</source>
            <translation>ELF64 (64 Bit)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>ELF32 (32-bit)</source>
            <translation>ELF32 (32 Bit)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Byte order</source>
            <translation>Bytereihenfolge</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Big-endian</source>
            <translation>Big-Endian</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Little-endian</source>
            <translation>Little-Endian</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Machine</source>
            <translation>Architektur</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Interpreter</source>
            <translation>Interpreter</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Build ID</source>
            <translation>Build-ID</translation>
        </message>
    </context>
    <context>
        <name>ExaminedFile</name>
        <message>
            <location filename="../details/examined_file.cpp" line="+67" />
            <source>Link to %1</source>
            <translation>Verknüpfung auf %1</translation>
        </message>
    </context>
    <context>
        <name>Export</name>
        <message>
            <location filename="../output/export_command.cpp" line="+20" />
            <source>Export</source>
            <translation>Exportieren</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Data files (*.dat)|*.dat|All files (*.*)|*.*||</source>
            <extracomment>Pairs of description|patterns; "||" ends the list. Translate the descriptions only.</extracomment>
            <translation>Datendateien (*.dat)|*.dat|Alle Dateien (*.*)|*.*||</translation>
        </message>
        <message numerus="yes">
            <location filename="../output/export_texts.cpp" line="+18" />
            <source>Exported %Ln file(s) to %1</source>
            <translation>
                <numerusform>%Ln Datei nach %1 exportiert</numerusform>
                <numerusform>%Ln Dateien nach %1 exportiert</numerusform>
            </translation>
        </message>
        <message>
            <location line="+4" />
            <source>%1; %2</source>
            <extracomment>Two clauses of one status line: what was done; what was left out.</extracomment>
            <translation>%1; %2</translation>
        </message>
        <message numerus="yes">
            <location line="+2" />
            <source>left out %Ln file(s) with a tab or a line break in the name</source>
            <translation>
                <numerusform>%Ln Datei mit Tabulator oder Zeilenumbruch im Namen ausgelassen</numerusform>
                <numerusform>%Ln Dateien mit Tabulator oder Zeilenumbruch im Namen ausgelassen</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>FileList</name>
        <message numerus="yes">
            <location filename="../gathering/gather_texts.cpp" line="+80" />
            <source>Saved a list of %Ln file(s) to %1</source>
            <translation>
                <numerusform>Liste mit %Ln Datei in %1 gespeichert</numerusform>
                <numerusform>Liste mit %Ln Dateien in %1 gespeichert</numerusform>
            </translation>
        </message>
        <message>
            <location line="+4" />
            <source>%1; %2</source>
            <extracomment>Two clauses of one status line: what was done; what was left out.</extracomment>
            <translation>%1; %2</translation>
        </message>
        <message numerus="yes">
            <location line="+1" />
            <source>left out %Ln file(s) with a line break in the name</source>
            <translation>
                <numerusform>%Ln Datei mit Zeilenumbruch im Namen ausgelassen</numerusform>
                <numerusform>%Ln Dateien mit Zeilenumbruch im Namen ausgelassen</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>FileListDialog</name>
        <message>
            <location filename="../gathering/file_list_dialog.cpp" line="+16" />
            <source>Save File List</source>
            <translation>Dateiliste speichern</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Open File List</source>
            <translation>Dateiliste öffnen</translation>
        </message>
        <message>
            <location line="+7" />
            <source>File List files (*.flt)|*.flt||</source>
            <extracomment>Pairs of description|patterns; "||" ends the list. Translate the descriptions only.</extracomment>
            <translation>Dateilisten (*.flt)|*.flt||</translation>
        </message>
    </context>
    <context>
        <name>Gather</name>
        <message>
            <location filename="../gathering/gather_texts.cpp" line="-59" />
            <source>Adds the executables of the folder and of all its subfolders (View &gt; Options changes this).</source>
            <translation>Fügt die ausführbaren Dateien des Ordners und aller Unterordner hinzu (einstellbar unter Ansicht &gt; Optionen).</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Adds every file of the folder and of all its subfolders (View &gt; Options changes this).</source>
            <translation>Fügt alle Dateien des Ordners und aller Unterordner hinzu (einstellbar unter Ansicht &gt; Optionen).</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Adds the executables of the folder, not of its subfolders (View &gt; Options changes this).</source>
            <translation>Fügt die ausführbaren Dateien des Ordners hinzu, nicht die der Unterordner (einstellbar unter Ansicht &gt; Optionen).</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Adds every file of the folder, not of its subfolders (View &gt; Options changes this).</source>
            <translation>Fügt alle Dateien des Ordners hinzu, nicht die der Unterordner (einstellbar unter Ansicht &gt; Optionen).</translation>
        </message>
        <message>
            <location line="+9" />
            <source>No files were added</source>
            <translation>Es wurden keine Dateien hinzugefügt</translation>
        </message>
        <message>
            <location line="+2" />
            <source>The file was already listed</source>
            <translation>Die Datei war bereits in der Liste</translation>
        </message>
        <message>
            <location line="+1" />
            <source>All %1 files were already listed</source>
            <translation>Alle %1 Dateien waren bereits in der Liste</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Added 1 file</source>
            <translation>1 Datei hinzugefügt</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Added 1 file; 1 was already listed</source>
            <translation>1 Datei hinzugefügt; 1 war bereits in der Liste</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Added 1 file; %1 were already listed</source>
            <translation>1 Datei hinzugefügt; %1 waren bereits in der Liste</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Added %1 files</source>
            <translation>%1 Dateien hinzugefügt</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Added %1 files; 1 was already listed</source>
            <translation>%1 Dateien hinzugefügt; 1 war bereits in der Liste</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Added %1 files; %2 were already listed</source>
            <translation>%1 Dateien hinzugefügt; %2 waren bereits in der Liste</translation>
        </message>
        <message numerus="yes">
            <location line="+6" />
            <source>Stopped after %Ln file(s)</source>
            <translation>
                <numerusform>Nach %Ln Datei angehalten</numerusform>
                <numerusform>Nach %Ln Dateien angehalten</numerusform>
            </translation>
        </message>
        <message>
            <location line="+5" />
            <source>Stop</source>
            <translation>Anhalten</translation>
        </message>
        <message>
            <location filename="../app/main_frame.cpp" line="+168" />
            <location filename="../gathering/gathering_commands.cpp" line="+48" />
            <source>Drop</source>
            <translation>Ablegen</translation>
        </message>
        <message>
            <location filename="../gathering/gathering_commands.cpp" line="+14" />
            <source>Open Files</source>
            <translation>Dateien öffnen</translation>
        </message>
    </context>
    <context>
        <name>GatherTexts</name>
        <message>
            <location filename="../gathering/gather_texts.cpp" line="-56" />
            <source>Adding files: %1 so far</source>
            <translation>Dateien werden hinzugefügt: bisher %1</translation>
        </message>
        <message>
            <location line="+71" />
            <source>An error occurred while reading %1.
%2</source>
            <translation>Beim Lesen von %1 ist ein Fehler aufgetreten.
%2</translation>
        </message>
    </context>
    <context>
        <name>Menu</name>
        <message>
            <location filename="../core/command_table.cpp" line="+9" />
            <source>&amp;Open Files...</source>
            <translation>Dateien ö&amp;ffnen...</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Open &amp;Folder...</source>
            <translation>&amp;Ordner öffnen...</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Open File &amp;List...</source>
            <translation>Datei&amp;liste öffnen...</translation>
        </message>
        <message>
            <location line="+1" />
            <source>&amp;Save File List...</source>
            <translation>Dateiliste &amp;speichern...</translation>
        </message>
        <message>
            <location line="+2" />
            <source>&amp;Export...</source>
            <translation>&amp;Exportieren...</translation>
        </message>
        <message>
            <location line="+2" />
            <source>&amp;Print...	Ctrl+P</source>
            <translation>&amp;Drucken...	Ctrl+P</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Print Pre&amp;view</source>
            <translation>Druck&amp;vorschau</translation>
        </message>
        <message>
            <location line="+1" />
            <source>P&amp;rint Setup...</source>
            <translation>Dr&amp;uckeinrichtung...</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Recent File</source>
            <translation>Zuletzt geöffnete Datei</translation>
        </message>
        <message>
            <location line="+2" />
            <source>E&amp;xit</source>
            <translation>&amp;Beenden</translation>
        </message>
        <message>
            <location line="+3" />
            <source>&amp;Undo Change Dates</source>
            <translation>&amp;Rückgängig: Datum ändern</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Select &amp;All</source>
            <translation>&amp;Alles auswählen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>&amp;Invert Selection</source>
            <translation>Auswahl &amp;umkehren</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Remove Items</source>
            <translation>Einträge entfernen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Remove All Items</source>
            <translation>Alle Einträge entfernen</translation>
        </message>
        <message>
            <location line="+2" />
            <source>&amp;Refresh</source>
            <translation>Ak&amp;tualisieren</translation>
        </message>
        <message>
            <location line="+3" />
            <source>&amp;Toolbar</source>
            <translation>&amp;Symbolleiste</translation>
        </message>
        <message>
            <location line="+1" />
            <source>&amp;Status Bar</source>
            <translation>S&amp;tatusleiste</translation>
        </message>
        <message>
            <location line="+1" />
            <source>F&amp;older Column</source>
            <translation>&amp;Ordnerspalte</translation>
        </message>
        <message>
            <location line="+2" />
            <location line="+36" />
            <source>&amp;File Details</source>
            <translation>&amp;Dateidetails</translation>
        </message>
        <message>
            <location line="-35" />
            <source>&amp;Options...</source>
            <translation>O&amp;ptionen...</translation>
        </message>
        <message>
            <location line="+3" />
            <location line="+33" />
            <source>&amp;Change Dates...</source>
            <translation>Dat&amp;um ändern...</translation>
        </message>
        <message>
            <location line="-30" />
            <source>&amp;Contents</source>
            <translation>&amp;Inhalt</translation>
        </message>
        <message>
            <location line="+1" />
            <source>&amp;Quick Tips</source>
            <translation>&amp;Kurztipps</translation>
        </message>
        <message>
            <location line="+2" />
            <source>&amp;About Tavrel</source>
            <translation>Ü&amp;ber Tavrel</translation>
        </message>
        <message>
            <location line="+3" />
            <source>&amp;File</source>
            <translation>&amp;Datei</translation>
        </message>
        <message>
            <location line="+0" />
            <source>&amp;Edit</source>
            <translation>&amp;Bearbeiten</translation>
        </message>
        <message>
            <location line="+1" />
            <source>&amp;View</source>
            <translation>&amp;Ansicht</translation>
        </message>
        <message>
            <location line="+0" />
            <source>&amp;Date</source>
            <translation>Da&amp;tum</translation>
        </message>
        <message>
            <location line="+1" />
            <source>&amp;Help</source>
            <translation>&amp;Hilfe</translation>
        </message>
        <message>
            <location line="+24" />
            <source>List Context</source>
            <translation>Listenmenü</translation>
        </message>
    </context>
    <context>
        <name>Print</name>
        <message>
            <source>Printing was cancelled.</source>
            <translation>Das Drucken wurde abgebrochen.</translation>
        </message>
        <message>
            <source>The job is waiting: the printer is paused</source>
            <translation>Der Auftrag wartet: Der Drucker ist angehalten</translation>
        </message>
        <message>
            <source>Printing page %L1 of %L2.</source>
            <translation>Seite %L1 von %L2 wird gedruckt.</translation>
        </message>
        <message numerus="yes">
            <location filename="../output/print_commands.cpp" line="+62" />
            <source>Printed %Ln page(s) to %1</source>
            <translation>
                <numerusform>%Ln Seite in %1 gedruckt</numerusform>
                <numerusform>%Ln Seiten in %1 gedruckt</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+1" />
            <source>Printed %Ln page(s) on %1</source>
            <translation>
                <numerusform>%Ln Seite auf %1 gedruckt</numerusform>
                <numerusform>%Ln Seiten auf %1 gedruckt</numerusform>
            </translation>
        </message>
        <message>
            <location line="+15" />
            <source>Printing was cancelled.</source>
            <translation>Das Drucken wurde abgebrochen.</translation>
        </message>
        <message>
            <location line="+14" />
            <source>The job is waiting: the printer is paused</source>
            <translation>Der Auftrag wartet: Der Drucker ist angehalten</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Could not print on %1: %2</source>
            <translation>Drucken auf %1 nicht möglich: %2</translation>
        </message>
        <message>
            <location line="-61" />
            <location line="+6" />
            <source>Could not write %1: %2</source>
            <translation>%1 konnte nicht geschrieben werden: %2</translation>
        </message>
        <message numerus="yes">
            <location filename="../output/print_job_name.cpp" line="+12" />
            <source>Tavrel — %Ln file(s)</source>
            <translation>
                <numerusform>Tavrel – %Ln Datei</numerusform>
                <numerusform>Tavrel – %Ln Dateien</numerusform>
            </translation>
        </message>
        <message>
            <location filename="../output/print_progress.cpp" line="+32" />
            <source>Printing page %L1 of %L2.</source>
            <translation>Seite %L1 von %L2 wird gedruckt.</translation>
        </message>
    </context>
    <context>
        <name>PrintCommands</name>
        <message>
            <location filename="../output/print_commands.cpp" line="+87" />
            <source>Failed to start print job.</source>
            <translation>Der Druckauftrag konnte nicht gestartet werden.</translation>
        </message>
    </context>
    <context>
        <name>PrintPrepare</name>
        <message>
            <location filename="../output/print_prepare.cpp" line="+20" />
            <source>Print to File</source>
            <translation>In Datei drucken</translation>
        </message>
        <message>
            <location line="+2" />
            <source>File Dates.pdf</source>
            <translation>Dateidaten.pdf</translation>
        </message>
        <message>
            <location line="+1" />
            <source>PDF files (*.pdf);;All files (*)</source>
            <translation>PDF-Dateien (*.pdf);;Alle Dateien (*)</translation>
        </message>
    </context>
    <context>
        <name>PrintSpool</name>
        <message>
            <location filename="../output/print_spool.cpp" line="+98" />
            <source>the print system did not take the job</source>
            <translation>das Drucksystem hat den Auftrag nicht angenommen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>the printer does not exist</source>
            <translation>den Drucker gibt es nicht</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <location filename="../kit/prompts.cpp" line="+44" />
            <source>Drive</source>
            <translation>Laufwerk</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Folder</source>
            <translation>Ordner</translation>
        </message>
        <message>
            <location filename="../output/print_spool.cpp" line="-14" />
            <source>The pages could not be prepared for printing.</source>
            <translation>Die Seiten konnten nicht für den Druck vorbereitet werden.</translation>
        </message>
    </context>
    <context>
        <name>StampText</name>
        <message>
            <location filename="../stamp/stamp_date.cpp" line="+92" />
            <location line="+6" />
            <location line="+14" />
            <source>the date lies outside 1601-01-01 to 9999-12-31</source>
            <translation>das Datum liegt außerhalb von 1601-01-01 bis 9999-12-31</translation>
        </message>
        <message>
            <location line="-3" />
            <source>expected a number of seconds after '@'</source>
            <translation>nach „@“ wird eine Anzahl Sekunden erwartet</translation>
        </message>
        <message>
            <location line="+10" />
            <location line="+53" />
            <source>expected one to nine digits after the decimal point</source>
            <translation>nach dem Dezimalpunkt werden eine bis neun Ziffern erwartet</translation>
        </message>
        <message>
            <location line="-49" />
            <source>unexpected text after the number of seconds</source>
            <translation>unerwarteter Text nach der Anzahl Sekunden</translation>
        </message>
        <message>
            <location line="+18" />
            <location line="+4" />
            <location line="+3" />
            <source>expected a date as YYYY-MM-DD</source>
            <translation>ein Datum als JJJJ-MM-TT erwartet</translation>
        </message>
        <message>
            <location line="+13" />
            <source>expected a time as hh:mm or hh:mm:ss</source>
            <translation>eine Uhrzeit als hh:mm oder hh:mm:ss erwartet</translation>
        </message>
        <message>
            <location line="+1" />
            <source>expected a time as hhmm or hhmmss</source>
            <translation>eine Uhrzeit als hhmm oder hhmmss erwartet</translation>
        </message>
        <message>
            <location line="+5" />
            <source>expected two digits of seconds</source>
            <translation>zwei Ziffern für die Sekunden erwartet</translation>
        </message>
        <message>
            <location line="+11" />
            <source>the time of day is out of range (00:00:00 to 23:59:59)</source>
            <translation>die Uhrzeit liegt außerhalb des Bereichs (00:00:00 bis 23:59:59)</translation>
        </message>
        <message>
            <location line="+14" />
            <location line="+6" />
            <source>expected an offset as +hh:mm, +hhmm or +hh</source>
            <translation>eine Zeitverschiebung als +hh:mm, +hhmm oder +hh erwartet</translation>
        </message>
        <message>
            <location line="+4" />
            <source>the offset is out of range</source>
            <translation>die Zeitverschiebung liegt außerhalb des Bereichs</translation>
        </message>
        <message>
            <location line="+4" />
            <source>unexpected text after the date</source>
            <translation>unerwarteter Text nach dem Datum</translation>
        </message>
        <message>
            <location line="+6" />
            <location line="+7" />
            <location line="+3" />
            <source>no such date</source>
            <translation>dieses Datum gibt es nicht</translation>
        </message>
        <message>
            <location line="-4" />
            <source>that local time does not exist (the clocks skipped it)</source>
            <translation>diese Ortszeit gibt es nicht (die Uhren wurden vorgestellt)</translation>
        </message>
        <message>
            <location line="+26" />
            <location line="+7" />
            <source>SOURCE_DATE_EPOCH is not a whole number of seconds</source>
            <translation>SOURCE_DATE_EPOCH ist keine ganze Zahl von Sekunden</translation>
        </message>
        <message>
            <location line="-3" />
            <location line="+7" />
            <source>SOURCE_DATE_EPOCH lies outside 1601-01-01 to 9999-12-31</source>
            <translation>SOURCE_DATE_EPOCH liegt außerhalb von 1601-01-01 bis 9999-12-31</translation>
        </message>
        <message>
            <location filename="../stamp/stamp_options.cpp" line="+74" />
            <source>--%1 given more than once</source>
            <translation>--%1 mehrfach angegeben</translation>
        </message>
        <message>
            <location line="+20" />
            <source>%1 needs a value</source>
            <translation>%1 braucht einen Wert</translation>
        </message>
        <message>
            <location line="+14" />
            <source>--undo takes no files: the undo file names them</source>
            <translation>--undo nimmt keine Dateien: Die Rückgängig-Datei nennt sie</translation>
        </message>
        <message>
            <location line="+4" />
            <source>--undo puts back the dates the undo file holds; give it alone</source>
            <translation>--undo stellt die Datumsangaben der Rückgängig-Datei wieder her; geben Sie es allein an</translation>
        </message>
        <message>
            <location line="+3" />
            <source>--undo and --save-undo cannot be combined</source>
            <translation>--undo und --save-undo lassen sich nicht kombinieren</translation>
        </message>
        <message>
            <location line="+4" />
            <source>--null needs --list</source>
            <translation>--null braucht --list</translation>
        </message>
        <message>
            <location line="+5" />
            <source>standard input can be read only once (--list - given twice)</source>
            <translation>die Standardeingabe lässt sich nur einmal lesen (--list - zweimal angegeben)</translation>
        </message>
        <message>
            <location line="+2" />
            <source>no files given</source>
            <translation>keine Dateien angegeben</translation>
        </message>
        <message>
            <location line="+2" />
            <source>give one of --reference, --shift and --from-git</source>
            <translation>geben Sie nur eines von --reference, --shift und --from-git an</translation>
        </message>
        <message>
            <location line="+2" />
            <source>--reference and --shift take no --date or --clamp</source>
            <translation>--reference und --shift nehmen kein --date und kein --clamp</translation>
        </message>
        <message>
            <location line="+2" />
            <source>--check changes nothing: give it without --dry-run and --save-undo</source>
            <translation>--check ändert nichts: geben Sie es ohne --dry-run und --save-undo an</translation>
        </message>
        <message>
            <location line="+3" />
            <source>--verbose and --quiet cannot be combined</source>
            <translation>--verbose und --quiet lassen sich nicht kombinieren</translation>
        </message>
        <message>
            <location line="+2" />
            <source>--dry-run changes nothing, so there is nothing to save for --save-undo</source>
            <translation>--dry-run ändert nichts, also gibt es für --save-undo nichts zu speichern</translation>
        </message>
        <message>
            <location line="+29" />
            <source>unknown option --%1</source>
            <translation>unbekannte Option --%1</translation>
        </message>
        <message>
            <location line="+5" />
            <source>--%1 takes no value</source>
            <translation>--%1 nimmt keinen Wert</translation>
        </message>
        <message>
            <location line="+14" />
            <source>unknown option -%1</source>
            <translation>unbekannte Option -%1</translation>
        </message>
        <message>
            <location line="+22" />
            <source>Usage: tavrel-stamp [OPTION]... PATH...
       tavrel-stamp [OPTION]... --list FILE
       tavrel-stamp --undo FILE
Give the entries of a release tree reproducible dates: their last modified, last
accessed and, where the file system can store it, creation dates.

Which entries:
  -r, --recursive      walk folders: every file, link (itself) and folder under them,
                       hidden ones too, each folder after what it holds
      --files-only     regular files only (no folders, no links)
      --skip-hidden    leave out files and links whose names begin with a dot
      --hidden         accepted for older scripts (hidden entries are taken)
  -x, --executables    in walked folders, only executables: ELF images, files with an
                       execute bit, and Windows programs' extensions (.exe, .dll, ...)
  -L, --dereference    set a link's target instead, only inside what was named
  -l, --list FILE      read names from FILE, one per line; '-' is standard input
  -0, --null           names in the list end with NUL instead of a line end
      --keep-read-only refuse read-only files (as the window does)

Which date:
  -d, --date DATE      ISO 8601 (2026-12-01T10:00:00, with Z or +01:00 for a zone;
                       without one, local time), @SECONDS since 1970-01-01 UTC, or
                       now; without --date, SOURCE_DATE_EPOCH from the environment
      --clamp          lower only dates newer than the date; leave older ones
      --reference FILE each date as FILE has it
      --shift DURATION move each entry's own dates (+1h, -2d, +90s, -1d2h)
      --from-git       each file's last commit time, folders their newest content's;
                       no later than the date when one is given
      --allow-future   take a SOURCE_DATE_EPOCH after the present
  -m, --modified       change the last modified date
  -a, --accessed       change the last accessed date
  -c, --created        change the creation date
                       (none of the three: modified and accessed)

Running:
      --check          change nothing; print each date not as asked; exit 1 if any
  -n, --dry-run        print what would change; change nothing
  -v, --verbose        one line per entry changed
  -q, --quiet          print nothing but errors
      --save-undo FILE write the dates entries have to FILE before changing any
      --undo FILE      put back the dates saved in FILE, on entries that are still
                       the same entries
  -h, --help           show this text
  -V, --version        show the version

Examples:
  clamp a release:  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) \
                    tavrel-stamp -r --clamp --save-undo stamp.undo dist/
  date from git:    tavrel-stamp -r --from-git --modified .
  check in CI:      tavrel-stamp -r --check --clamp --modified dist/

Exit status: 0 every entry as asked; 1 some were not, or something was left alone;
2 usage error, undo file not written or not whole, or nothing gathered.
</source>
            <extracomment>The option names, SOURCE_DATE_EPOCH and the exit numbers stay as they are.</extracomment>
            <translation>Aufruf: tavrel-stamp [OPTION]... PFAD...
       tavrel-stamp [OPTION]... --list DATEI
       tavrel-stamp --undo DATEI
Gibt den Einträgen eines Veröffentlichungsbaums reproduzierbare Datumsangaben: Änderungsdatum,
letzten Zugriff und, wo das Dateisystem es speichern kann, Erstellungsdatum.

Welche Einträge:
  -r, --recursive      Ordner durchlaufen: jede Datei, jeden Link (selbst) und jeden
                       Ordner darunter, auch versteckte, jeden Ordner nach seinem Inhalt
      --files-only     nur reguläre Dateien (keine Ordner, keine Links)
      --skip-hidden    Dateien und Links auslassen, deren Name mit einem Punkt beginnt
      --hidden         für ältere Skripte angenommen (versteckte Einträge zählen mit)
  -x, --executables    in durchlaufenen Ordnern nur ausführbare Dateien: ELF-Abbilder,
                       Dateien mit Ausführungsrecht und Endungen von Windows-Programmen
                       (.exe, .dll, ...)
  -L, --dereference    stattdessen das Ziel eines Links setzen, nur innerhalb des Genannten
  -l, --list DATEI     Namen aus DATEI lesen, einen je Zeile; „-“ ist die Standardeingabe
  -0, --null           Namen in der Liste enden mit NUL statt mit einem Zeilenende
      --keep-read-only schreibgeschützte Dateien ablehnen (wie das Fenster)

Welches Datum:
  -d, --date DATUM     ISO 8601 (2026-12-01T10:00:00, mit Z oder +01:00 für eine Zone;
                       ohne Zone Ortszeit), @SEKUNDEN seit 1970-01-01 UTC oder now;
                       ohne --date SOURCE_DATE_EPOCH aus der Umgebung
      --clamp          nur Datumsangaben herabsetzen, die neuer als DATUM sind;
                       ältere bleiben
      --reference DATEI  jedes Datum so, wie DATEI es hat
      --shift DAUER    die eigenen Datumsangaben jedes Eintrags verschieben
                       (+1h, -2d, +90s, -1d2h)
      --from-git       für jede Datei die Zeit ihres letzten Commits, für Ordner die
                       ihres neuesten Inhalts; nicht später als DATUM, falls angegeben
      --allow-future   ein SOURCE_DATE_EPOCH in der Zukunft annehmen
  -m, --modified       das Änderungsdatum ändern
  -a, --accessed       das Datum des letzten Zugriffs ändern
  -c, --created        das Erstellungsdatum ändern
                       (keine der drei: Änderungsdatum und letzter Zugriff)

Ausführung:
      --check          nichts ändern; jedes Datum ausgeben, das nicht wie verlangt ist;
                       Rückgabewert 1, falls eines gefunden wird
  -n, --dry-run        ausgeben, was sich ändern würde; nichts ändern
  -v, --verbose        eine Zeile je geändertem Eintrag
  -q, --quiet          nur Fehler ausgeben
      --save-undo DATEI  die bisherigen Datumsangaben in DATEI schreiben, bevor etwas
                       geändert wird
      --undo DATEI     die in DATEI gespeicherten Datumsangaben wiederherstellen, bei
                       Einträgen, die noch dieselben sind
  -h, --help           diesen Text anzeigen
  -V, --version        die Version anzeigen

Beispiele:
  Veröffentlichung begrenzen:  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) \
                    tavrel-stamp -r --clamp --save-undo stamp.undo dist/
  Datum aus git:    tavrel-stamp -r --from-git --modified .
  Prüfung in CI:    tavrel-stamp -r --check --clamp --modified dist/

Rückgabewert: 0, wenn jeder Eintrag wie verlangt ist; 1, wenn manche es nicht sind oder
etwas ausgelassen wurde; 2 bei falschem Aufruf, nicht oder nicht vollständig geschriebener
Rückgängig-Datei oder wenn nichts gesammelt wurde.
</translation>
        </message>
        <message>
            <location filename="../stamp/stamp_walk.cpp" line="+97" />
            <source>a FIFO: left alone</source>
            <translation>eine FIFO: ausgelassen</translation>
        </message>
        <message>
            <location line="+4" />
            <source>a socket: left alone</source>
            <translation>ein Socket: ausgelassen</translation>
        </message>
        <message>
            <location line="+4" />
            <source>a device: left alone</source>
            <translation>ein Gerät: ausgelassen</translation>
        </message>
        <message>
            <location line="+33" />
            <source>the link's target cannot be reached: %1</source>
            <translation>das Ziel des Links ist nicht erreichbar: %1</translation>
        </message>
        <message>
            <location line="+4" />
            <source>the link's target %1 lies outside the named files and folders: left alone</source>
            <translation>das Ziel %1 des Links liegt außerhalb der genannten Dateien und Ordner: ausgelassen</translation>
        </message>
        <message>
            <location line="+24" />
            <source>hidden, and --skip-hidden was given</source>
            <translation>versteckt, und --skip-hidden wurde angegeben</translation>
        </message>
        <message>
            <location line="+7" />
            <source>a link, and --files-only was given</source>
            <translation>ein Link, und --files-only wurde angegeben</translation>
        </message>
        <message>
            <location line="+23" />
            <location line="+13" />
            <location line="+38" />
            <source>cannot read the folder: %1</source>
            <translation>der Ordner kann nicht gelesen werden: %1</translation>
        </message>
        <message>
            <location line="+23" />
            <location line="+25" />
            <source>cannot read the list: %1</source>
            <translation>die Liste kann nicht gelesen werden: %1</translation>
        </message>
        <message>
            <location line="-15" />
            <source>line %1: holds a NUL: left out</source>
            <translation>Zeile %1: enthält ein NUL: ausgelassen</translation>
        </message>
        <message>
            <location line="+9" />
            <source>line %1: longer than any path (over 1 MiB): left out</source>
            <translation>Zeile %1: länger als jeder Pfad (über 1 MiB): ausgelassen</translation>
        </message>
        <message>
            <location line="-100" />
            <source>a folder (give --recursive to walk it)</source>
            <translation>ein Ordner (mit --recursive wird er durchlaufen)</translation>
        </message>
        <message>
            <location line="-28" />
            <source>not found</source>
            <translation>nicht gefunden</translation>
        </message>
        <message>
            <location line="+104" />
            <source>standard input</source>
            <translation>Standardeingabe</translation>
        </message>
        <message>
            <location filename="../stamp/stamp_run.cpp" line="+108" />
            <source>empty</source>
            <translation>leer</translation>
        </message>
        <message>
            <location line="+6" />
            <source>a date in the future (give --allow-future to take it)</source>
            <translation>ein Datum in der Zukunft (mit --allow-future wird es angenommen)</translation>
        </message>
        <message>
            <location line="+11" />
            <source>used, but ZIP archives cannot hold dates before 1980</source>
            <translation>verwendet, aber ZIP-Archive können keine Daten vor 1980 speichern</translation>
        </message>
        <message>
            <location line="+33" />
            <source>replaced since it was gathered</source>
            <translation>seit dem Sammeln ersetzt</translation>
        </message>
        <message>
            <location line="+42" />
            <source>cannot read the reference file's dates: %1</source>
            <translation>die Datumsangaben der Referenzdatei können nicht gelesen werden: %1</translation>
        </message>
        <message>
            <location line="+15" />
            <source>expected a sign and amounts of d, h, m, s (+1h, -1d2h)</source>
            <translation>ein Vorzeichen und Mengen von d, h, m, s erwartet (+1h, -1d2h)</translation>
        </message>
        <message>
            <location line="+12" />
            <source>no date: give --date, or set SOURCE_DATE_EPOCH</source>
            <translation>kein Datum: geben Sie --date an oder setzen Sie SOURCE_DATE_EPOCH</translation>
        </message>
        <message>
            <location line="+35" />
            <source>nothing to change: no files were gathered</source>
            <translation>nichts zu ändern: Es wurden keine Dateien gesammelt</translation>
        </message>
        <message>
            <location line="+78" />
            <location line="+15" />
            <location line="+17" />
            <source>would not change: %1</source>
            <translation>würde nicht geändert: %1</translation>
        </message>
        <message>
            <location line="-31" />
            <location line="+15" />
            <location line="+69" />
            <source>not changed: %1</source>
            <translation>nicht geändert: %1</translation>
        </message>
        <message>
            <location line="-77" />
            <source>not dated by git (untracked, or holding nothing tracked), and no date given: left alone</source>
            <translation>nicht von git datiert (nicht verfolgt oder ohne verfolgten Inhalt), und kein Datum angegeben: ausgelassen</translation>
        </message>
        <message>
            <location line="+9" />
            <source>the shifted date lies outside 1601-01-01 to 9999-12-31</source>
            <translation>das verschobene Datum liegt außerhalb von 1601-01-01 bis 9999-12-31</translation>
        </message>
        <message>
            <location line="-201" />
            <location line="+217" />
            <location filename="../stamp/undo_run.cpp" line="+174" />
            <source>creation date not supported by the file system</source>
            <translation>Erstellungsdatum vom Dateisystem nicht unterstützt</translation>
        </message>
        <message>
            <location filename="../stamp/stamp_texts.cpp" line="+19" />
            <source>Try '%1 --help' for more information.</source>
            <translation>„%1 --help“ gibt weitere Informationen.</translation>
        </message>
        <message>
            <location filename="../stamp/undo_file.cpp" line="+188" />
            <source>the file is empty</source>
            <translation>die Datei ist leer</translation>
        </message>
        <message>
            <location line="+3" />
            <source>the file is cut short (its last line has no end)</source>
            <translation>die Datei ist abgeschnitten (ihre letzte Zeile hat kein Ende)</translation>
        </message>
        <message>
            <location line="+7" />
            <source>not an undo file of this version of tavrel-stamp (the first line differs)</source>
            <translation>keine Rückgängig-Datei dieser Version von tavrel-stamp (die erste Zeile weicht ab)</translation>
        </message>
        <message>
            <location line="+3" />
            <source>the file is cut short or extended (its last line is not the end line)</source>
            <translation>die Datei ist abgeschnitten oder verlängert (ihre letzte Zeile ist nicht die Schlusszeile)</translation>
        </message>
        <message>
            <location line="+49" />
            <source>the file was altered (its checksum does not match)</source>
            <translation>die Datei wurde verändert (ihre Prüfsumme stimmt nicht)</translation>
        </message>
        <message>
            <location line="-32" />
            <source>the column line differs</source>
            <translation>die Spaltenzeile weicht ab</translation>
        </message>
        <message>
            <location line="+5" />
            <source>expected nine fields separated by tabs</source>
            <translation>neun durch Tabulatoren getrennte Felder erwartet</translation>
        </message>
        <message>
            <location line="+3" />
            <source>the kind is not file, folder or link</source>
            <translation>die Art ist weder Datei noch Ordner noch Link</translation>
        </message>
        <message>
            <location line="+3" />
            <source>the path is not whole, or holds a NUL or an unknown \ escape</source>
            <translation>der Pfad ist unvollständig oder enthält ein NUL oder eine unbekannte \-Folge</translation>
        </message>
        <message>
            <location line="+5" />
            <source>expected a whole number (decimal digits only)</source>
            <translation>eine ganze Zahl erwartet (nur Dezimalziffern)</translation>
        </message>
        <message>
            <location line="+14" />
            <source>the column line is missing</source>
            <translation>die Spaltenzeile fehlt</translation>
        </message>
        <message>
            <location line="+4" />
            <source>the count in the end line does not match the entries</source>
            <translation>die Anzahl in der Schlusszeile passt nicht zu den Einträgen</translation>
        </message>
        <message>
            <location filename="../stamp/undo_run.cpp" line="-144" />
            <source>cannot write the undo file: %1</source>
            <translation>die Rückgängig-Datei kann nicht geschrieben werden: %1</translation>
        </message>
        <message>
            <location line="+45" />
            <source>the undo file's name holds a link: refused, nothing changed</source>
            <translation>der Name der Rückgängig-Datei enthält einen Link: abgelehnt, nichts geändert</translation>
        </message>
        <message>
            <location line="+2" />
            <source>the undo file's name holds something that is not a file of one name: refused, nothing changed</source>
            <translation>der Name der Rückgängig-Datei nennt etwas, das keine Datei mit nur einem Namen ist: abgelehnt, nichts geändert</translation>
        </message>
        <message>
            <location line="+29" />
            <source>; nothing changed</source>
            <translation>; nichts geändert</translation>
        </message>
        <message>
            <location line="+10" />
            <source>cannot read the undo file: %1</source>
            <translation>die Rückgängig-Datei kann nicht gelesen werden: %1</translation>
        </message>
        <message>
            <location line="+6" />
            <source>line %1: %2; nothing restored</source>
            <translation>Zeile %1: %2; nichts wiederhergestellt</translation>
        </message>
        <message>
            <location line="+49" />
            <source>replaced since its dates were changed</source>
            <translation>seit der Datumsänderung ersetzt</translation>
        </message>
        <message>
            <location line="+6" />
            <source>would not restore: %1</source>
            <translation>würde nicht wiederhergestellt: %1</translation>
        </message>
        <message>
            <location line="+0" />
            <source>not restored: %1</source>
            <translation>nicht wiederhergestellt: %1</translation>
        </message>
        <message>
            <location filename="../stamp/stamp_git.cpp" line="+21" />
            <source>git cannot be started</source>
            <translation>git lässt sich nicht starten</translation>
        </message>
        <message>
            <location line="+11" />
            <source>git %1 failed: %2</source>
            <translation>git %1 ist fehlgeschlagen: %2</translation>
        </message>
        <message>
            <location line="+76" />
            <source>git log gave output that cannot be read</source>
            <translation>git log lieferte eine Ausgabe, die sich nicht lesen lässt</translation>
        </message>
    </context>
    <context>
        <name>Strings</name>
        <message>
            <location filename="../res/strings.cpp" line="+22" />
            <source>Tavrel

tavrel


Tavrel.Document
tavrel Document</source>
            <translation>Tavrel

tavrel


Tavrel.Document
Tavrel-Dokument</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Select a folder to add all files in that folder.</source>
            <translation>Wählen Sie einen Ordner, um alle Dateien darin hinzuzufügen.</translation>
        </message>
        <message>
            <location line="+2" />
            <source>File Details</source>
            <translation>Dateidetails</translation>
        </message>
        <message>
            <location line="+1" />
            <source>File</source>
            <translation>Datei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Application</source>
            <translation>Anwendung</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Application Extension</source>
            <translation>Anwendungserweiterung</translation>
        </message>
        <message>
            <location line="+1" />
            <source>ActiveX</source>
            <translation>ActiveX-Steuerelement</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Virtual Device Driver</source>
            <translation>Virtueller Gerätetreiber</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Video Clip</source>
            <translation>Videoclip</translation>
        </message>
        <message>
            <location line="+1" />
            <source>MS-DOS Batch File</source>
            <translation>MS-DOS-Batchdatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Windows Bitmap</source>
            <translation>Windows-Bitmap</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Help Contents File</source>
            <translation>Hilfe-Inhaltsdatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Control Panel Extension</source>
            <translation>Systemsteuerungserweiterung</translation>
        </message>
        <message>
            <location line="+1" />
            <source>WordPad Document</source>
            <translation>WordPad-Dokument</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Device Driver</source>
            <translation>Gerätetreiber</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Font File</source>
            <translation>Schriftartdatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Form File</source>
            <translation>Formulardatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Group File</source>
            <translation>Gruppendatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Help File</source>
            <translation>Hilfedatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Icon File</source>
            <translation>Symboldatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Configuration Settings</source>
            <translation>Konfigurationseinstellungen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Setup Information</source>
            <translation>Setup-Informationen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Log File</source>
            <translation>Protokolldatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Message File</source>
            <translation>Nachrichtendatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>QuickTime Movie</source>
            <translation>QuickTime-Film</translation>
        </message>
        <message>
            <location line="+1" />
            <source>QuickTime Component</source>
            <translation>QuickTime-Komponente</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Registration File</source>
            <translation>Registrierungsdatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Screen Saver</source>
            <translation>Bildschirmschoner</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Text File</source>
            <translation>Textdatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>True Type Font File</source>
            <translation>TrueType-Schriftartdatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Visual Basic Control</source>
            <translation>Visual-Basic-Steuerelement</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Sound File</source>
            <translation>Audiodatei</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Write Document</source>
            <translation>Write-Dokument</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Zip File</source>
            <translation>ZIP-Datei</translation>
        </message>
        <message>
            <location line="+1" />
            <source> File</source>
            <translation>-Datei</translation>
        </message>
        <message>
            <location line="+2" />
            <source>%1 bytes</source>
            <translation>%1 Bytes</translation>
        </message>
        <message>
            <location line="+1" />
            <source>%1 (%2 bytes)</source>
            <translation>%1 (%2 Bytes)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Item Name:</source>
            <translation>Eintrag:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Value:</source>
            <translation>Wert:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Comments</source>
            <translation>Comments</translation>
        </message>
        <message>
            <location line="+1" />
            <source>CompanyName</source>
            <translation>CompanyName</translation>
        </message>
        <message>
            <location line="+1" />
            <source>FileVersion</source>
            <translation>FileVersion</translation>
        </message>
        <message>
            <location line="+1" />
            <source>InternalName</source>
            <translation>InternalName</translation>
        </message>
        <message>
            <location line="+1" />
            <source>LegalTrademarks</source>
            <translation>LegalTrademarks</translation>
        </message>
        <message>
            <location line="+1" />
            <source>OriginalFilename</source>
            <translation>OriginalFilename</translation>
        </message>
        <message>
            <location line="+1" />
            <source>PrivateBuild</source>
            <translation>PrivateBuild</translation>
        </message>
        <message>
            <location line="+1" />
            <source>ProductName</source>
            <translation>ProductName</translation>
        </message>
        <message>
            <location line="+1" />
            <source>ProductVersion</source>
            <translation>ProductVersion</translation>
        </message>
        <message>
            <location line="+1" />
            <source>SpecialBuild</source>
            <translation>SpecialBuild</translation>
        </message>
        <message>
            <location line="+1" />
            <source>AM</source>
            <translation>AM</translation>
        </message>
        <message>
            <location line="+1" />
            <source>PM</source>
            <translation>PM</translation>
        </message>
        <message>
            <location line="+1" />
            <source>KB</source>
            <translation>KB</translation>
        </message>
        <message>
            <location line="+1" />
            <source>All files (*.*)|*.*||</source>
            <translation>Alle Dateien (*.*)|*.*||</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Invalid date entered.  Please try again.</source>
            <translation>Das eingegebene Datum ist ungültig. Bitte versuchen Sie es erneut.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>File Name</source>
            <translation>Dateiname</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Size</source>
            <translation>Größe</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Last Modified Date</source>
            <translation>Änderungsdatum</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Creation Date</source>
            <translation>Erstellungsdatum</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Last Accessed Date</source>
            <translation>Letzter Zugriff</translation>
        </message>
        <message>
            <location line="+1" />
            <source>File Path</source>
            <translation>Dateipfad</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Folder</source>
            <translation>Ordner</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Open folder
Open Folder</source>
            <translation>Einen Ordner öffnen
Ordner öffnen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Select all files
Select All Files</source>
            <translation>Alle Dateien auswählen
Alle Dateien auswählen</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Reverse which items are selected and which items are not
Invert Selection</source>
            <translation>Ausgewählte und nicht ausgewählte Einträge vertauschen
Auswahl umkehren</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Remove selected items
Remove Selected Items</source>
            <translation>Ausgewählte Einträge entfernen
Ausgewählte Einträge entfernen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Remove all items
Remove All Items</source>
            <translation>Alle Einträge entfernen
Alle Einträge entfernen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Refresh displayed information
Refresh</source>
            <translation>Angezeigte Informationen aktualisieren
Aktualisieren</translation>
        </message>
        <message>
            <location line="+1" />
            <source>File details
File Details</source>
            <translation>Dateidetails anzeigen
Dateidetails</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Change date info for selected items
Change Date</source>
            <translation>Datum der ausgewählten Einträge ändern
Datum ändern</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Set program options
Set Program Options</source>
            <translation>Programmoptionen festlegen
Optionen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Display the quick tips help
Quick Tips</source>
            <translation>Die Kurztipps anzeigen
Kurztipps</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Export the file date information
Export File Info</source>
            <translation>Die Datumsangaben der Dateien exportieren
Exportieren</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Open a previously saved list of files
Open File List</source>
            <translation>Eine gespeicherte Dateiliste öffnen
Dateiliste öffnen</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Save the currently loaded files to a file list
Save File List</source>
            <translation>Die geladenen Dateien als Dateiliste speichern
Dateiliste speichern</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Put back the dates that the last Change Dates replaced
Undo Change Dates</source>
            <translation>Die Datumsangaben wiederherstellen, die das letzte „Datum ändern“ ersetzt hat
Rückgängig: Datum ändern</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Show or hide the Folder column
Toggle Folder Column</source>
            <translation>Die Ordnerspalte ein- oder ausblenden
Ordnerspalte ein/aus</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Tavrel</source>
            <translation>Tavrel</translation>
        </message>
        <message>
            <location line="+1" />
            <source> </source>
            <translation> </translation>
        </message>
        <message>
            <location line="+2" />
            <source>Open files
Open Files</source>
            <translation>Dateien öffnen
Dateien öffnen</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Change the printer and printing options
Print Setup</source>
            <translation>Drucker und Druckoptionen ändern
Druckeinrichtung</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Print the file date information
Print File Info</source>
            <translation>Die Datumsangaben der Dateien drucken
Drucken</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Print preview
Print Preview</source>
            <translation>Druckvorschau anzeigen
Druckvorschau</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <location line="+1" />
            <source>Open this document</source>
            <translation>Dieses Dokument öffnen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Display program information
About</source>
            <translation>Programminformationen anzeigen
Über Tavrel</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Quit the application
Exit</source>
            <translation>Das Programm beenden
Beenden</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Display the help contents
Help Contents</source>
            <translation>Den Inhalt der Hilfe anzeigen
Hilfe</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Show or hide the toolbar
Toggle Toolbar</source>
            <translation>Die Symbolleiste ein- oder ausblenden
Symbolleiste ein/aus</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Show or hide the status bar
Toggle Status Bar</source>
            <translation>Die Statusleiste ein- oder ausblenden
Statusleiste ein/aus</translation>
        </message>
    </context>
    <context>
        <name>UndoChangeDates</name>
        <message>
            <location filename="../dates/undo_dates.cpp" line="+21" />
            <source>replaced since its dates were changed</source>
            <translation>seit der Datumsänderung ersetzt</translation>
        </message>
        <message>
            <location line="+19" />
            <source>no file identity was saved</source>
            <translation>keine Dateiidentität gespeichert</translation>
        </message>
        <message>
            <location line="+40" />
            <source>creation date not supported by the file system</source>
            <translation>Erstellungsdatum vom Dateisystem nicht unterstützt</translation>
        </message>
        <message numerus="yes">
            <location filename="../dates/change_dates_undo.cpp" line="+145" />
            <source>Dates put back on %Ln file(s)</source>
            <translation>
                <numerusform>Datum von %Ln Datei wiederhergestellt</numerusform>
                <numerusform>Datum von %Ln Dateien wiederhergestellt</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+6" />
            <source>Dates put back on %Ln file(s); not on %1 (%2)</source>
            <translation>
                <numerusform>Datum von %Ln Datei wiederhergestellt; nicht von %1 (%2)</numerusform>
                <numerusform>Datum von %Ln Dateien wiederhergestellt; nicht von %1 (%2)</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>Dates put back on %Ln file(s); not on %1 (%2) and %3 more</source>
            <translation>
                <numerusform>Datum von %Ln Datei wiederhergestellt; nicht von %1 (%2) und %3 weiteren</numerusform>
                <numerusform>Datum von %Ln Dateien wiederhergestellt; nicht von %1 (%2) und %3 weiteren</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>WriteFailureText</name>
        <message>
            <location filename="../core/write_failure_text.cpp" line="+20" />
            <source>%1 is read-only, so it was left as it was.</source>
            <translation>%1 ist schreibgeschützt und blieb daher unverändert.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>%1 could not be written: %2. The file is damaged; its earlier contents are kept in %3.</source>
            <translation>%1 konnte nicht geschrieben werden: %2. Die Datei ist beschädigt; ihr früherer Inhalt ist in %3 erhalten.</translation>
        </message>
        <message>
            <location line="+3" />
            <source>%1 could not be written: %2.</source>
            <translation>%1 konnte nicht geschrieben werden: %2.</translation>
        </message>
    </context>
</TS>
