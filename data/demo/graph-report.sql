-- The brake graphs' summary as a printed report: the first step's message gets a second line (the test
-- condition), so the report's step text carries a line break beside the graph pictures and the value
-- tables of the other steps. The rows are those of graphs-runtime.sql (text 13410).
UPDATE TDB59 SET FLD02 = 'Brake pressure and wheel speeds' || char(13) || char(10) ||
    'Hold the brake pedal at 6 bar while the wheels turn.' WHERE FLD03 = 13410 AND FLD04 = 1;
UPDATE TDB59 SET FLD02 = 'Presión de freno y velocidades' || char(13) || char(10) ||
    'Mantenga el pedal de freno a 6 bar mientras giran las ruedas.' WHERE FLD03 = 13410 AND FLD04 = 3;
