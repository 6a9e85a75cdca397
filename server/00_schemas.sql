-- Schemas for the tables and one schema per server package.
CREATE SCHEMA IF NOT EXISTS kolta;
CREATE SCHEMA IF NOT EXISTS kolta_pec;
CREATE SCHEMA IF NOT EXISTS kolta_fis;
CREATE SCHEMA IF NOT EXISTS kolta_fin;
CREATE SCHEMA IF NOT EXISTS kolta_mat;
CREATE SCHEMA IF NOT EXISTS kolta_ven;
CREATE SCHEMA IF NOT EXISTS pkg_kolta;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_boletim_abate;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;
