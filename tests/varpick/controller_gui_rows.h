#pragma once
// The variable database of the application-object tests (rows after the schema).
//
// Models: 1 "Delta 6 kW" (the smallest number), 2 "Alpha 8 kW", 3 without a name, 4 "Beta" without
// variables; the Models menu lists Alpha, Beta, Delta.
// Model 1 lists 100, 101 (loggable and writable), 102 (writable only, choices), 103 (empty title
// part, loggable), 105, 106, 108, 109; never 104 (empty title part, writable only) or 107 (invalid).
// Model 2 lists 100, 200 and 201.
inline const char kControllerRows[] = R"sql(
INSERT INTO models VALUES (1, 'Delta 6 kW');
INSERT INTO models VALUES (2, 'Alpha 8 kW');
INSERT INTO models VALUES (3, NULL);
INSERT INTO models VALUES (4, 'Beta');
-- id, name, title, info, desc, unit, step, div, min, max, def, size, validVar, setable, loggable
INSERT INTO vars VALUES (100, 'BT1', 'Outdoor temp.', 'Outdoor temperature', '', '°C', 1, 10, -400, 400, 0, 2, 0, 0, 1);
INSERT INTO vars VALUES (101, 'GM', 'Degree minutes', 'Degree minutes info', '', 'DM', 1, 0, -3000, 100, 0, 4, 0, 1, 1);
INSERT INTO vars VALUES (102, 'OPMODE', 'Betriebsart Kühlen', 'Operating mode', '', '', 1, 1, 0, 2, 0, 5, 0, 1, 0);
INSERT INTO vars VALUES (103, 'SUP[1]', 'Supply|', 'Supply info|', '', 'K', 1, 1, 0, 10, 0, 1, 0, 0, 1);
INSERT INTO vars VALUES (104, 'HID[1]', 'Hidden|', 'Hidden info|', '', 'K', 1, 1, 0, 10, 0, 1, 0, 1, 0);
INSERT INTO vars VALUES (105, 'ENERGY', 'Energy', NULL, '', NULL, 1, 1000, 0, 100000, 0, 8, 0, 0, 1);
INSERT INTO vars VALUES (106, 'ODD', 'Odd size', 'Odd', '', 'x', 1, NULL, 0, 10, 0, 3, 0, 0, 1);
INSERT INTO vars VALUES (107, 'INVALID', 'Invalid var', 'Invalid', '', '', 1, 1, 0, 10, 0, 1, 1, 0, 1);
INSERT INTO vars VALUES (108, 'VL', 'Vorlauftemp. °C', 'Flow', '', '°C', 1, 10, 0, 800, 0, 2, 0, 0, 1);
INSERT INTO vars VALUES (109, 'RAUM', 'Raumtemp. ändern', 'Room', '', '°C', 1, 10, 50, 300, 200, 2, 0, 1, 1);
INSERT INTO vars VALUES (200, 'FLOW', 'Flow temp.', 'Flow', '', '°C', 1, 10, 0, 800, 0, 1, 0, 0, 1);
INSERT INTO vars VALUES (201, 'HW', 'Hot water', 'Hot water', '', '°C', 1, 10, 0, 800, 0, 6, 0, 1, 0);
INSERT INTO linkTable VALUES (100, 1);
INSERT INTO linkTable VALUES (101, 1);
INSERT INTO linkTable VALUES (102, 1);
INSERT INTO linkTable VALUES (103, 1);
INSERT INTO linkTable VALUES (104, 1);
INSERT INTO linkTable VALUES (105, 1);
INSERT INTO linkTable VALUES (106, 1);
INSERT INTO linkTable VALUES (107, 1);
INSERT INTO linkTable VALUES (108, 1);
INSERT INTO linkTable VALUES (109, 1);
INSERT INTO linkTable VALUES (100, 2);
INSERT INTO linkTable VALUES (200, 2);
INSERT INTO linkTable VALUES (201, 2);
INSERT INTO choices VALUES (102, 2, 'Heizen');
INSERT INTO choices VALUES (102, 0, 'Aus');
INSERT INTO choices VALUES (102, 1, 'Kühlen');
)sql";
