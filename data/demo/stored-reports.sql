-- Stored reports of the demo installation's user database (x2Korvex): one report of each kind with its
-- document in its report folder, and two end-of-line test reports of the companion program, the second
-- without its file. Texts are plain here; korvex-mkinstall puts the installation folder in place of
-- "%INSTALL%", enciphers the text columns (FLD02, FLD03, FLD05) with the database text cipher and writes
-- each document of stored-reports/ enciphered into the installation's folder of the same name.

-- Diagnosis report: FLD02 number, FLD03 file, FLD04 vehicle, FLD05 date and end time, FLD12 model.
INSERT INTO TDB03 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD12) VALUES
    (1, '0000001', '%INSTALL%Reports/0000001.xml', 1, '18/12/2026 10:42:10', 1001);
-- Service report and repair times: FLD05 creation date; FLD12 / FLD11 model.
INSERT INTO TDB05 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD12) VALUES
    (1, '0000001', '%INSTALL%Service Reports/0000001.xml', 2, '18/12/2026 11:05:00', 10000099);
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD11) VALUES
    (1, '0000001', '%INSTALL%Repair Times Reports/0000001.xml', 5, '18/12/2026 12:30:00', 1001);
-- Repair order.
INSERT INTO TDB34 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (1, '0000001', '%INSTALL%Repair Orders/0000001.xml', 1, '18/12/2026 09:15:00');
-- End-of-line test reports: FLD02 code, FLD04 vehicle (-1 none), FLD05 date, FLD06 customer.
INSERT INTO TDB20 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1001, 'LQT-1001', '%INSTALL%LQT Reports/LQT-1001.xml', -1, '17/12/2026', 2),
    (1002, 'LQT-1002', '%INSTALL%LQT Reports/LQT-1002.xml', 5, '17/12/2026', 1);
