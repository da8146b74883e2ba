-- The demo VIN database: the makers of the demo vehicles' world manufacturer identifiers. Plain text;
-- the builder enciphers both columns.
INSERT INTO WMI (WMI, MFG) VALUES
    ('YH1', 'Halvorsen'),
    ('YH2', 'Halvorsen'),
    ('WBM', 'Brennmark'),
    ('1RD', 'Oakridge Motors'),
    ('YT9', 'Trelborg Trailers'),
    ('VNT', 'Vantage'),
    ('1HS', 'Oakridge Motors'),
    ('1XK', 'Cumberland Trucks'),
    ('1FU', 'Alliston Heavy Duty'),
    ('3AK', 'Alliston Heavy Duty');
