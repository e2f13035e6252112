-- Placeholder until the generated demo data lands.
INSERT INTO models VALUES (1, 'Zerla Aquatherm 8 kW Air/Water');
INSERT INTO vars VALUES (40004, 'BT1', 'Outdoor temp. BT1', 'Outdoor temperature', '', '°C', 1, 10, -400, 400, 0, 2, 0, 0, 1);
INSERT INTO linkTable VALUES (40004, 1);
