-- The station's configuration database (config.mdb in the program's folder).
-- Every key column is assigned by the database when a row is added.
-- Declared types decide how values reach the station: integer columns read as 32-bit
-- integers, real columns as doubles, text columns as strings. Names and codes compare
-- without regard to case, as the station's lookups and duplicate checks expect.

create table vrx_task (
    ct_id               integer primary key autoincrement,
    ct_status           integer,
    ct_channel          integer,
    ct_cp_id            integer,
    ct_cu_id            integer,
    ct_cm_id            integer,
    ct_dest_length      real,
    ct_length_threshold real,
    ct_sn               text,
    ct_offset_min       real,
    ct_offset_max       real,
    ct_dream_distance   real,
    ct_reality_distance real
);

create table vrx_probe (
    cp_id             integer primary key autoincrement,
    cp_name           text collate nocase,
    cp_type           integer,
    cp_com            text,
    cp_points         integer,
    cp_period         real,
    cp_desc           text,
    cp_zero_threshold real,
    cp_zero_period    real,
    cp_xray_vol       real,
    cp_xray_current   real,
    cp_xray_com       text
);

create table vrx_calibration (
    cc_id          integer primary key autoincrement,
    cc_channel     integer,
    cc_cm_id       integer,
    cc_zero        real,
    cc_zero_offset real,
    cc_times       integer,
    cc_mf          real,
    cc_finished    integer
);

-- The points of a calibration; rows are told apart by the engine's own row id.
create table vrx_calibration_test (
    cct_cc_id    integer,
    cct_distance real,
    cct_voltage  real
);
create index vrx_calibration_test_cc on vrx_calibration_test (cct_cc_id);

create table vrx_material (
    cm_id   integer primary key autoincrement,
    cm_code text collate nocase,
    cm_name text collate nocase
);

create table vrx_disp (
    cd_id       integer primary key autoincrement,
    cd_name     text,
    cd_status   integer,
    cd_desc     text,
    cd_refresh  integer,
    cd_com      text,
    cd_channel1 integer,
    cd_channel2 integer
);

create table vrx_agc (
    ca_id       integer primary key autoincrement,
    ca_name     text,
    ca_status   integer,
    ca_desc     text,
    ca_refresh  integer,
    ca_com      text,
    ca_channel1 integer,
    ca_channel2 integer
);

-- cu_pwd holds "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" of the password.
create table vrx_user (
    cu_id   integer primary key autoincrement,
    cu_name text collate nocase,
    cu_pwd  text,
    cu_tel  text
);

-- One row: the last login.
create table vrx_last_account (
    cla_account    text collate nocase,
    cla_pwd        text,
    cla_auto_login integer
);
