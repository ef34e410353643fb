-- The appointment table, in SQLite. The program never creates it: the run script and the
-- tests make a database file from this text.
--
-- Data holds the day-count date-time (whole days since 30 December 1899, the fraction
-- being the time of day) as a REAL; the provider compares a DATETIME column with a
-- date-time parameter to within half a millisecond, so a minute that another program
-- worked out with julianday() still equals the minute the poll asks for. The declared types are what the provider reports as the column kinds:
-- INTEGER PRIMARY KEY AUTOINCREMENT is the autoincrement number, DATETIME a date-time,
-- VARCHAR text and BOOLEAN a boolean.
CREATE TABLE agenda_pessoal (
    Cod_evento INTEGER PRIMARY KEY AUTOINCREMENT,
    Data       DATETIME CHECK (Data IS NULL OR typeof(Data) IN ('real', 'integer')),
    Hora       VARCHAR(5) CHECK (Hora IS NULL OR length(Hora) <= 5),
    Obs        VARCHAR(50) CHECK (Obs IS NULL OR length(Obs) <= 50),
    -- A row typed in the entry window never writes ativado; defaulting to true makes that
    -- appointment reminded like one typed in the consultation window. Like a Yes/No
    -- column it holds no null.
    ativado    BOOLEAN NOT NULL DEFAULT 1 CHECK (ativado IN (0, 1))
);

-- The poll asks every minute for the rows whose Data equals one minute, and the windows
-- for the rows of one day: both are lookups on Data, which this index serves in
-- logarithmic time however many appointments accumulate.
CREATE INDEX agenda_pessoal_Data ON agenda_pessoal (Data);
