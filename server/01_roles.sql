-- Cluster-wide role the module takes with SET ROLE after logging in.
-- Roles live outside the database, so the block only creates what is missing.
-- Login users are made members of kolta_user (GRANT kolta_user TO <login>);
-- membership is what lets them take the role.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'kolta_user') THEN
        CREATE ROLE kolta_user NOLOGIN;
    END IF;
END
$$;
